// Fills of the names beginning with s: speed menu, upgrade material icons, stage texts and monsters, the
// battle clock, season countdowns and gates, the costume-shop button and the player-skill presets.
#include "Game/data/records/GCDeck.h"
#include "Game/data/records/GPGame.h"
#include "Game/plays/ArenaPlay.h"
#include "Game/plays/BattlefieldPlay.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/screens/UIHeroCard.h"
#include "Game/screens/UIHeroCardEnchantVerticalScrollView.h"
#include "Game/screens/UIHeroCardVerticalScrollView.h"
#include "Game/screens/UIHeroIcon.h"
#include "Game/session/GCClientManager.h"
#include "Game/ui/content/ViewContent.h"
#include "engine/ui/UIBarGauge.h"
#include "engine/ui/UIRadioButton.h"
#include "tests/Game/ui/content/ContentFixture.h"

namespace {

using ContentTests::NodeRef;
using ContentTests::ViewNode;

// The first three ids form one upgrade row: the hero to upgrade, then two material heroes. The
// boss appears only as a monster of the stage.
constexpr uint32_t kStageRowHero = 4001;
constexpr uint32_t kStageRowNeeded = 4002;
constexpr uint32_t kStageRowOther = 4003;
constexpr uint32_t kStageRowBoss = 4004;
constexpr uint32_t kStageRowStage = 1102;

// Prepares master rows, texts and three speed menu layouts, then lets each test drive single rows
// through Fill. Many rows depend on the load flag, the third argument of Fill: some act only when
// it is true, others on every refresh, and the tests check both sides.
class StageSeasonTest : public ContentTests::ContentGame {
protected:
    void SetUp() override {
        ContentGame::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        // Each hero gets its own icon number, so an assert on the icon alone shows which template
        // was used.
        AddHero({.id = kStageRowHero, .grade = 3, .icon = 31});
        AddHero({.id = kStageRowNeeded, .grade = 2, .icon = 32});
        AddHero({.id = kStageRowOther, .grade = 2, .icon = 33});
        m_master.Add(5).U32(0, kStageRowBoss).U8(170, 5).U8(171, 1).I16(283, 34);
        // The hero at offset 4 needs the heroes at 8 and 12. source_deck_02 is checked against the
        // one at 8. kStageRowOther heads no such row, so it also serves as the hero without an
        // upgrade.
        m_master.Add(4).U32(4, kStageRowHero).U32(8, kStageRowNeeded).U32(12, kStageRowOther);
        // Monsters: the boss, a hero, an id without template, none.
        m_master.Add(14)
            .U32(0, kStageRowStage)
            .Text(8, "Cave")
            .U32(126, kStageRowBoss)
            .U32(130, kStageRowOther)
            .U32(134, 9999)
            .U32(138, 0)
            .U32(142, kStageRowOther)
            .Text(146, "Bats")
            .Text(626, "1-2")
            .U32(650, 480);
        // This row and hero 4005 in the next one share the value 77. That link makes 4005 the hero
        // with a costume, while kStageRowHero has none.
        m_master.Add(25).U32(0, 801).U32(84, 77);
        m_master.Add(5).U32(0, 4005).U32(4, 77).U8(170, 1);
        WriteTexts("ux/ui_text.txt", {{"remain", "left "},
                                      {"minute", "m"},
                                      {"second", "s"},
                                      {"!att_2", "Level "},
                                      {"hard", "Hard"},
                                      {"select_deck_formation_name_14", "1x4"}});
        StartWithData();
        // The root node of each layout carries the layout id in its name, so a test can tell from
        // the tree which file was loaded.
        for (int id : {63, 64, 65}) {
            const std::string file = "ui/speed_" + std::to_string(id) + ".vyu";
            NameLayout(static_cast<uint32_t>(id), file);
            WriteViewTree(file, {.name = "speed_layout_" + std::to_string(id)});
        }
    }
    static Game::UIHeroIcon* Icon(const NodeRef& root, const std::string& name) {
        return ViewAt<Game::UIHeroIcon>(root, name);
    }
    // One colour channel is enough here, as the tests only tell the grey tint, 0.5, from white,
    // 1.0.
    static float Red(const NodeRef& root, const std::string& name) {
        return NodeOf(root, name)->GetView()->GetColor()[0];
    }
};

// The menu is chosen by the speed's value and not by counting up: 1, 2 and 4 give layouts 63, 64
// and 65, and 3 has no menu, so the node stays without children.
TEST_F(StageSeasonTest, SpeedMenuLoadsTheMenuOfTheSpeed) {
    struct Case {
        uint8_t speed;
        const char* layout;
    };
    for (const Case& c : {Case{1, "speed_layout_63"}, Case{2, "speed_layout_64"}, Case{4, "speed_layout_65"},
                          Case{3, nullptr}}) {
        // A new screen for each case starts with an empty speed_menu. Without it, the case for
        // speed 3 would still find the menu loaded for speed 4.
        NodeRef root = Open({.name = "hud", .children = {{.name = "speed_menu", .type = "ImageView"}}});
        User().SetBattleSpeed(c.speed);
        Fill(root, "speed_menu");
        NodeRef menu = NodeOf(root, "speed_menu");
        if (c.layout != nullptr) {
            EXPECT_TRUE(menu->FindNode(c.layout, true)) << int{c.speed};
        } else {
            EXPECT_EQ(menu->GetChildren().count, 0u) << int{c.speed};
        }
        Game::Action::CloseTopUIFile();
    }
}

// The icon shows either the needed hero as a grey placeholder or the placed hero in white with its
// own level and enchant. Which one applies depends on the material in slot 0 and on the hero
// selected in the heroes list.
TEST_F(StageSeasonTest, UpgradeMaterialIconGreyUntilAFittingHeroIsPlaced) {
    NodeRef root = Open({.name = "upgrade",
                         .children = {{.name = "heroes", .type = "Hero Card Vertical ScrollView"},
                                      {.name = "materials", .type = "Hero Card Enchant Vertical ScrollView"},
                                      {.name = "source_deck_02", .type = "Hero Icon"},
                                      {.name = "source_deck_02_popup", .type = "Hero Icon"},
                                      {.name = "source_deck", .type = "Hero Card"}}});
    // The last two arguments are the level and the enchant level: the fitting hero is expected
    // back with level 17 and enchant 4.
    GCHero* hero = MakeHero(11, kStageRowHero, 20, 1);
    GCHero* fitting = MakeHero(12, kStageRowNeeded, 17, 4);
    GCHero* other = MakeHero(13, kStageRowOther, 9, 2);
    ViewAt<Game::UIHeroCardVerticalScrollView>(root, "heroes")->SetSelectedHero(hero, 0);
    auto* materials = ViewAt<Game::UIHeroCardEnchantVerticalScrollView>(root, "materials");
    struct Case {
        GCHero* material;
        float tint;
        int grade;
        int enchant;
        int level;
    };
    // Nothing placed, the upgraded hero itself and a wrong hero all keep the placeholder with
    // level 0 and enchant 0. The wrong hero has grade 2 like the needed one, so a match on grade
    // alone would fail this test.
    for (const Case& c : {Case{nullptr, 0.5f, 2, 0, 0}, Case{hero, 0.5f, 2, 0, 0}, Case{other, 0.5f, 2, 0, 0},
                          Case{fitting, 1.0f, 2, 4, 17}}) {
        materials->SetMaterial(0, c.material);
        Fill(root, "source_deck_02");
        Fill(root, "source_deck");
        SCOPED_TRACE(c.material != nullptr ? c.material->GetUID() : 0);
        Game::UIHeroIcon* icon = Icon(root, "source_deck_02");
        EXPECT_EQ(icon->GetIcon(), 32);
        EXPECT_EQ(icon->GetGrade(), c.grade);
        EXPECT_EQ(icon->GetEnchantLevel(), c.enchant);
        EXPECT_EQ(icon->GetLevel(), c.level);
        EXPECT_FLOAT_EQ(Red(root, "source_deck_02"), c.tint);
        // Unlike the icon, the card follows whatever is placed in slot 0, even a hero that does
        // not fit, and falls back to UID 0 when the slot is empty.
        EXPECT_EQ(ViewAt<Game::UIHeroCard>(root, "source_deck")->heroUID,
                  c.material != nullptr ? c.material->GetUID() : 0u);
    }
    Fill(root, "source_deck_02_popup");
    EXPECT_EQ(Icon(root, "source_deck_02_popup")->GetIcon(), 32);
    EXPECT_EQ(Icon(root, "source_deck_02_popup")->GetGrade(), 2);
    // A hero without an upgrade: an empty icon in white.
    ViewAt<Game::UIHeroCardVerticalScrollView>(root, "heroes")->SetSelectedHero(other, 0);
    // Both icons still hold icon 32 from the fills above, so the zeros below prove that they are
    // cleared and not just skipped.
    Fill(root, "source_deck_02");
    Fill(root, "source_deck_02_popup");
    EXPECT_EQ(Icon(root, "source_deck_02")->GetIcon(), 0);
    EXPECT_FLOAT_EQ(Red(root, "source_deck_02"), 1.0f);
    EXPECT_EQ(Icon(root, "source_deck_02_popup")->GetGrade(), 0);
}

// These rows read the selected stage only when the screen loads. The test first fills them as a
// refresh and expects no change, then as a load and compares them with the stage row.
TEST_F(StageSeasonTest, ChosenStageMonstersAndTextsOnLoadOnly) {
    ViewNode tree{.name = "stage"};
    for (int slot = 0; slot < 5; ++slot) {
        tree.children.push_back({.name = "stage_monster" + std::to_string(slot), .type = "Hero Icon"});
    }
    for (const char* name : {"stage_monster_txt", "stage_name", "stage_name_number", "stage_exp"}) {
        tree.children.push_back({.name = name, .type = "Textbox"});
    }
    NodeRef root = Open(tree);
    M().SetSelectedStageId(kStageRowStage);
    const char* const rows[] = {"stage_monster0", "stage_monster1",    "stage_monster2", "stage_monster3",
                                "stage_monster4", "stage_monster_txt", "stage_name",     "stage_name_number"};
    // The stage is already selected at this point, so the empty results below are due to the false
    // load flag and not to missing data.
    for (const char* row : rows) {
        Fill(root, row, false);
    }
    EXPECT_EQ(Icon(root, "stage_monster0")->heroTemplateId, 0u);
    EXPECT_EQ(TextOf(root, "stage_name"), "");
    for (const char* row : rows) {
        Fill(root, row, true);
    }
    Fill(root, "stage_exp");
    EXPECT_EQ(Icon(root, "stage_monster0")->heroTemplateId, kStageRowBoss);
    EXPECT_EQ(Icon(root, "stage_monster0")->GetIcon(), 34);
    EXPECT_EQ(Icon(root, "stage_monster0")->GetGrade(), 5);
    // Slot 1 holds the second monster id of the stage row. Slots 2 and 3 hold an unknown id and 0
    // and are hidden, yet slot 4 still shows its own monster: icons keep their positions and do
    // not close the gaps.
    EXPECT_EQ(Icon(root, "stage_monster1")->heroTemplateId, kStageRowOther);
    EXPECT_FALSE(IsHidden(root, "stage_monster1"));
    EXPECT_TRUE(IsHidden(root, "stage_monster2"));
    EXPECT_TRUE(IsHidden(root, "stage_monster3"));
    EXPECT_FALSE(IsHidden(root, "stage_monster4"));
    EXPECT_EQ(TextOf(root, "stage_monster_txt"), "Bats");
    EXPECT_EQ(TextOf(root, "stage_name"), "Cave");
    EXPECT_EQ(TextOf(root, "stage_name_number"), "1-2");
    EXPECT_EQ(TextOf(root, "stage_exp"), "480");
    // A hidden icon is filled again but not shown again.
    Fill(root, "stage_monster2", true);
    EXPECT_TRUE(IsHidden(root, "stage_monster2"));
}

// Mode 6 counts down from 600 seconds, while modes 1 and 2 count up. The test covers both texts
// and then the one-time change when the arena clock runs out.
TEST_F(StageSeasonTest, BattleClock) {
    NodeRef root = Open({.name = "hud", .children = {{.name = "stage_times", .type = "Textbox"}}});
    Game::PlayModuleManager& plays = Game::PlayModuleManager::GetInstance();
    // The plays are dereferenced below, so a missing one has to stop the test here.
    ASSERT_TRUE(plays.GetPlay(Game::BattlefieldPlay::kType));
    ASSERT_TRUE(plays.GetPlay(Game::ArenaPlay::kType));
    struct Case {
        uint32_t mode;
        double seconds;
        const char* text;
    };
    // Fractions are cut off, so 125.7 gives 02:05 and 59.9 gives 00:59. Minutes do not roll over
    // into hours: 3600 gives 60:00 and 6000 gives 100:00. In mode 6, 600 - 125.7 = 474.3 gives
    // 07:54, and 599.5 already reads 00:00 with half a second left.
    for (const Case& c : {Case{2, 125.7, "02:05"}, Case{2, 59.9, "00:59"}, Case{1, 3600, "60:00"},
                          Case{2, 6000, "100:00"}, Case{6, 125.7, "07:54"}, Case{6, 599.5, "00:00"}}) {
        User().SetPlayMode(c.mode);
        plays.GetPlay(c.mode == 6 ? Game::ArenaPlay::kType : Game::BattlefieldPlay::kType)
            ->SetPlayTime(c.seconds);
        Fill(root, "stage_times");
        EXPECT_EQ(TextOf(root, "stage_times"), c.text) << c.mode << " " << c.seconds;
    }
    // The arena clock runs out: the time-over state and kind of play once.
    GPGame* stage = GCClientManager::GetInstance().GetStageState();
    // Starting values that differ from the expected 2 and 29, so the change can be seen. The play
    // mode is still 6 from the last case of the loop, which the fills below rely on.
    stage->SetGameType(7);
    M().battleResultState = 1;
    plays.GetPlay(Game::ArenaPlay::kType)->SetPlayTime(600.0);
    Fill(root, "stage_times");
    EXPECT_EQ(TextOf(root, "stage_times"), "00:00");
    EXPECT_EQ(M().battleResultState, 2u);
    EXPECT_EQ(stage->GetGameType(), 29u);
    // Only the kind of play is put back; battleResultState stays 2. That the kind remains 7 at 650
    // seconds shows that the change is not repeated once the state is time over.
    stage->SetGameType(7);
    plays.GetPlay(Game::ArenaPlay::kType)->SetPlayTime(650.0);
    Fill(root, "stage_times");
    EXPECT_EQ(M().battleResultState, 2u);
    EXPECT_EQ(stage->GetGameType(), 7u);
}

// Timer 3 drives the season texts, gauge and gates, and timer 5 the siege text. The steps build on
// each other, since the timer values set here stay in place until the next call changes them.
TEST_F(StageSeasonTest, SeasonCountdownsAndGates) {
    NodeRef root = Open({.name = "arena",
                         .children = {{.name = "season_reset_day", .type = "Textbox"},
                                      {.name = "season_reset_day_siege", .type = "Textbox"},
                                      {.name = "season_reset_day_gague", .type = "BarGauge"},
                                      {.name = "season_arena_ready", .type = "Button"},
                                      {.name = "season_revive_cash", .type = "Button"}}});
    // Half a second is still running time but gives no time part, so only the prefix remains. A
    // timer at 0 gives an empty text without the prefix.
    M().SetTimerRemaining(3, 0.5);
    M().SetTimerRemaining(5, 0);
    Fill(root, "season_reset_day");
    Fill(root, "season_reset_day_siege");
    EXPECT_EQ(TextOf(root, "season_reset_day"), "left ");
    EXPECT_EQ(TextOf(root, "season_reset_day_siege"), "");
    M().SetTimerRemaining(3, 125);
    Fill(root, "season_reset_day");
    // The expected tail comes from MakeRemainTimeText itself, so this checks the prefix, timer and
    // format argument and not the wording of the time. Narrowing each code point to char works
    // because the unit texts set up above are plain ASCII.
    EXPECT_EQ(
        TextOf(root, "season_reset_day"), "left " + [&] {
            std::string tail;
            for (unsigned int c : M().MakeRemainTimeText(static_cast<int>(M().GetTimerRemaining(3)), 2)) {
                tail += static_cast<char>(c);
            }
            return tail;
        }());
    // The gauge shows the remaining share: 125 of 250 seconds gives 0.5. It relies on the 125 set
    // for the text check.
    M().SetTimerDuration(3, 250);
    Fill(root, "season_reset_day_gague");
    EXPECT_NEAR(ViewAt<Game::UIBarGauge>(root, "season_reset_day_gague")->GetValue(), 0.5f, 0.01f);

    // With the season over, both buttons must be disabled, have their action suppressed and be
    // darkened to 0.75. The ready button is filled with the load flag because it ignores a plain
    // refresh.
    M().SetTimerRemaining(3, 0);
    Fill(root, "season_arena_ready", true);
    Fill(root, "season_revive_cash");
    for (const char* gate : {"season_arena_ready", "season_revive_cash"}) {
        EXPECT_TRUE(NodeOf(root, gate)->HasFlag(Game::UINode::kFlagDisabled)) << gate;
        EXPECT_TRUE(NodeOf(root, gate)->HasFlag(Game::UINode::kFlagActionSuppressed)) << gate;
        EXPECT_FLOAT_EQ(NodeOf(root, gate)->GetView()->GetDarkness(), 0.75f) << gate;
    }
    // A new season: the revive button follows every refresh, the ready button only a load.
    M().SetTimerRemaining(3, 100);
    // This refresh comes after the season has restarted, yet the ready button must stay disabled
    // until the load fill at the end of the test.
    Fill(root, "season_arena_ready", false);
    Fill(root, "season_revive_cash");
    EXPECT_TRUE(NodeOf(root, "season_arena_ready")->HasFlag(Game::UINode::kFlagDisabled));
    EXPECT_FALSE(NodeOf(root, "season_revive_cash")->HasFlag(Game::UINode::kFlagDisabled));
    EXPECT_FALSE(NodeOf(root, "season_revive_cash")->HasFlag(Game::UINode::kFlagActionSuppressed));
    EXPECT_FLOAT_EQ(NodeOf(root, "season_revive_cash")->GetView()->GetDarkness(), 0.0f);
    Fill(root, "season_arena_ready", true);
    EXPECT_FALSE(NodeOf(root, "season_arena_ready")->HasFlag(Game::UINode::kFlagDisabled));
}

// Covers rows that take their values from different places: the client manager, the user and the
// hero list. The fills for the costume shop come last and depend on their order.
TEST_F(StageSeasonTest, TextsPresetsAndCostumeShop) {
    NodeRef root = Open({.name = "screen",
                         .children = {{.name = "server_name", .type = "Textbox"},
                                      {.name = "stage_title", .type = "Textbox"},
                                      {.name = "stage_level", .type = "Textbox"},
                                      {.name = "stage_txt_battle_type", .type = "Textbox"},
                                      {.name = "heroes", .type = "Hero Card Vertical ScrollView"},
                                      {.name = "show_costume_shop", .type = "Button", .hidden = true},
                                      {.name = "tabs",
                                       .children = {{.name = "skilltree_preset_01", .type = "RadioButton"},
                                                    {.name = "skilltree_preset_02", .type = "RadioButton"},
                                                    {.name = "skilltree_preset_03", .type = "RadioButton"}}},
                                      {.name = "select_preset_arena", .type = "ImageView"}}});
    // The two bytes after the space are one character in UTF-8, so seven bytes must become six
    // code points, the last being 0xE9.
    GCClientManager::GetInstance().SetServerName("Nord \xC3\xA9");
    // stage_title follows this stage id of the client manager, whereas the stage_name test sets
    // the manager's selected stage.
    GCClientManager::GetInstance().SetStageId(kStageRowStage);
    M().SetWorldMapZone(3);
    // The index counts from 0 while the names count from 01, so index 2 checks skilltree_preset_03
    // and loads the preset_03 file.
    User().SetSkillPresetIndex(2);
    const std::string presetFile = "ux/player_skill/ui_player_skill_preset_03_arena.vyu";
    // The file has to exist before select_preset_arena is filled, because that fill loads it into
    // the node.
    WriteViewTree(presetFile, {.name = "preset_03_arena"});
    for (const char* row : {"server_name", "stage_title", "stage_level", "skilltree_preset_01",
                            "skilltree_preset_02", "skilltree_preset_03", "select_preset_arena"}) {
        Fill(root, row);
    }
    EXPECT_EQ(NodeOf(root, "server_name")->GetText(),
              (Game::ViewContent::Text{'N', 'o', 'r', 'd', ' ', 0xE9}));
    EXPECT_EQ(TextOf(root, "stage_title"), "Cave");
    EXPECT_EQ(TextOf(root, "stage_level"), "Level Hard");
    EXPECT_FALSE(ViewAt<Game::UIRadioButton>(root, "skilltree_preset_01")->IsChecked());
    EXPECT_TRUE(ViewAt<Game::UIRadioButton>(root, "skilltree_preset_03")->IsChecked());
    EXPECT_TRUE(NodeOf(root, "select_preset_arena")->FindNode("preset_03_arena", true));
    // The formation's name; a formation outside 1..4 keeps the text.
    User().GetCurrentDeck()->SetFormation(3);
    // Formation 3 takes the text select_deck_formation_name_14, so the number in the key is not
    // the formation number.
    Fill(root, "stage_txt_battle_type");
    EXPECT_EQ(TextOf(root, "stage_txt_battle_type"), "1x4");
    User().GetCurrentDeck()->SetFormation(5);
    Fill(root, "stage_txt_battle_type");
    EXPECT_EQ(TextOf(root, "stage_txt_battle_type"), "1x4");

    // The costume-shop button shows for a hero with costumes and is never hidden by the row.
    auto* heroes = ViewAt<Game::UIHeroCardVerticalScrollView>(root, "heroes");
    // The order carries the check. The button starts hidden and stays so for a hero without
    // costumes, hero 4005 shows it, and a second hero without costumes must then leave it visible.
    heroes->SetSelectedHero(MakeHero(11, kStageRowHero), 0);
    Fill(root, "show_costume_shop");
    EXPECT_TRUE(IsHidden(root, "show_costume_shop"));
    heroes->SetSelectedHero(MakeHero(12, 4005), 0);
    Fill(root, "show_costume_shop");
    EXPECT_FALSE(IsHidden(root, "show_costume_shop"));
    heroes->SetSelectedHero(MakeHero(13, kStageRowHero), 0);
    Fill(root, "show_costume_shop");
    EXPECT_FALSE(IsHidden(root, "show_costume_shop"));
}

} // namespace
