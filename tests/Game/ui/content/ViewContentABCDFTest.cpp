// Fills of the names beginning with a, b, c, d and f.
#include "Game/data/records/GCCostumeList.h"
#include "Game/data/records/GCDeck.h"
#include "Game/manager/GameManager.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/session/GCClientManager.h"
#include "Game/social/Friend.h"
#include "Game/ui/content/ViewContent.h"
#include "Game/ui/triggers/ActionUI.h"
#include "engine/resources/GameDataNameTable.h"
#include "engine/ui/UIBarGauge.h"
#include "engine/ui/UIFileReference.h"
#include "tests/Game/ui/content/ContentFixture.h"

namespace {

using ContentTests::NodeRef;
using ContentTests::ViewNode;

// The tests here share one pattern: open a small tree, put the game's state where a fill reads it,
// ask the named node for its content with Fill, then compare flags, texts or file references.
// Expected values are often "unchanged", so many tests first give a node a known state that a
// wrong write would destroy. SetUp starts the game with the texts and costume records the tests
// need, so a test goes straight to opening its tree.
class LettersTest : public ContentTests::ContentGame {
protected:
    // A failed ASSERT in the base SetUp returns only from that function, so the fatal failure is
    // checked here before anything touches a fixture that is half set up.
    void SetUp() override {
        ContentGame::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        // TowerFloorTitle depends on both texts: they stand before and after the floor number, as
        // in "Floor 10F".
        WriteTexts("ux/ui_text.txt", {{"!title", "Floor "}, {"limitless_tower_stage_floor", "F"}});
        AddCostume(501, 0, 0, 0, 0, 0);
        // Costume 502 carries 0 in the byte that AddCostumeMark writes as the mark.
        // CostumeNewMarkNeverHides counts on there being no new costume, so a record with another
        // mark belongs in a test of its own.
        m_master.Add(25).U32(0, 502).U8(106, 0);
        StartWithData();
    }
    void AddCostumeMark(uint32_t id, int8_t mark) {
        m_master.Add(25).U32(0, id).U8(106, static_cast<uint8_t>(mark));
    }
    // A missing node reads as unchecked and reports no failure, unlike IsHidden, which does. An
    // expectation of false therefore also holds for a misspelt name; keep the names equal to those
    // in the opened tree.
    static bool Checked(const NodeRef& root, const std::string& name) {
        NodeRef node = NodeOf(root, name);
        return node && node->HasFlag(Game::UINode::kFlagChecked);
    }
    // The deck is used without a null check, so the index must be that of an existing deck.
    void SetFormation(int deck, uint32_t formation) { User().GetDeck(deck)->SetFormation(formation); }
};

// The five cases are one sequence on the same boxes, not independent rows. Speed 0 comes first,
// while "btn_2x" is still off, and again last, when the earlier speeds have turned it on; the same
// speed thus expects false and then true. Reordering the rows changes what "any" must hold.
TEST_F(LettersTest, BattleSpeedBoxes) {
    NodeRef root = Open({.name = "speed",
                         .children = {{.name = "battlefield_speed_2x", .type = "Checkbox"},
                                      {.name = "battlefield_speed_4x", .type = "Checkbox"},
                                      {.name = "btn_2x", .type = "Checkbox"}}});
    // The 2x box is on at speed 2 and at speed 4, the 4x box at 4 alone. Both follow the speed
    // down again: going from 4 to 2 clears the 4x box, and going from 2 to 1 clears the 2x box.
    struct Case {
        uint8_t speed;
        bool two;
        bool four;
        bool any;
    };
    // "btn_2x" is only ever turned on: at speed 0 it keeps what it showed.
    for (const Case& c : {Case{0, false, false, false}, Case{4, true, true, true}, Case{2, true, false, true},
                          Case{1, false, false, true}, Case{0, false, false, true}}) {
        User().SetBattleSpeed(c.speed);
        for (const char* name : {"battlefield_speed_2x", "battlefield_speed_4x", "btn_2x"}) {
            Fill(root, name);
        }
        EXPECT_EQ(Checked(root, "battlefield_speed_2x"), c.two) << int(c.speed);
        EXPECT_EQ(Checked(root, "battlefield_speed_4x"), c.four) << int(c.speed);
        EXPECT_EQ(Checked(root, "btn_2x"), c.any) << int(c.speed);
    }
}

TEST_F(LettersTest, RaidSkipBoxIsOnlyTurnedOn) {
    NodeRef root = Open({.name = "raid", .children = {{.name = "btn_raid_skip", .type = "Checkbox"}}});
    struct Case {
        int option;
        bool before;
        bool after;
    };
    // Option 1 turns an unchecked box on. Option 0 is tried from both states, because a fill that
    // cleared the box would pass the unchecked row and fail only the checked one.
    for (const Case& c : {Case{1, false, true}, Case{0, true, true}, Case{0, false, false}}) {
        M().SetOptionRaidSkip(c.option);
        // The starting state is written for each case, so unlike the speed boxes these rows don't
        // depend on their order.
        NodeOf(root, "btn_raid_skip")->SetFlag(Game::UINode::kFlagChecked, c.before);
        Fill(root, "btn_raid_skip");
        EXPECT_EQ(Checked(root, "btn_raid_skip"), c.after) << c.option << " " << c.before;
    }
}

TEST_F(LettersTest, AutoBattleBoxBeforeTheTutorialStep) {
    NodeRef root = Open({.name = "auto", .children = {{.name = "btn_auto", .type = "Checkbox"}}});
    struct Case {
        uint8_t tutorialByte;
        uint32_t stage;
        Game::PlayType play;
        uint8_t autoBattle;
        bool on;
    };
    // The first row is the exception: with flag byte 0, stage 1101 and play type 2 the box stays
    // off although auto battle is 1. Changing one input of that row, the stage to 1201 or 10001,
    // the play type to 11 or the flag byte to 1, makes the box follow the setting again. The two
    // rows with auto battle 0 show that lifting the exception doesn't turn the box on by itself.
    const Case cases[] = {
        {0, 1101, 2, 1, false},  {0, 1201, 2, 1, true}, {0, 10001, 2, 1, true}, {0, 1101, 11, 1, true},
        {0, 1101, 11, 0, false}, {1, 1101, 2, 1, true}, {1, 1101, 2, 0, false},
    };
    for (const Case& c : cases) {
        User().SetTutorialFlag(18, c.tutorialByte);
        GCClientManager::GetInstance().GetStageState()->SetStageID(c.stage);
        Game::PlayModuleManager::GetInstance().SetCurrentPlayType(c.play);
        User().SetAutoBattle(c.autoBattle);
        Fill(root, "btn_auto");
        EXPECT_EQ(Checked(root, "btn_auto"), c.on) << int(c.tutorialByte) << " " << c.stage << " " << c.play;
    }
    // The play type lives in a singleton outside the fixture; the last case leaves it at 2, so it
    // is put back to 0 for whatever runs next.
    Game::PlayModuleManager::GetInstance().SetCurrentPlayType(0);
}

TEST_F(LettersTest, AreaTitleOfTheSelectedStage) {
    // The titles are children of the node being filled and all start hidden, so the fill has to
    // reveal the right one. The number lies beside them, outside the filled node.
    ViewNode titles{.name = "area_name_top", .type = "ImageView"};
    for (int n = 1; n <= 16; ++n) {
        titles.children.push_back({.name = "txt_area_" + std::to_string(n), .hidden = true});
    }
    NodeRef root = Open({.name = "area", .children = {titles, {.name = "area_num", .type = "Textbox"}}});
    struct Case {
        uint32_t stage;
        const char* title;
        const char* number;
    };
    // The last two digits of the id are the second part of the number: 1203 gives "2-3" and 100305
    // gives "10-5". The title index isn't the chapter, because later chapters spread over several
    // titles: 1806 and 1812 show titles 9 and 10, while 1902, 1907 and 1915 show 12, 13 and 14.
    // 100305 and 100308 show 15 and 16, but 100320 shows title 10, like 1812.
    const Case cases[] = {
        {1203, "txt_area_2", "2-3"},     {1907, "txt_area_13", "9-7"},    {1812, "txt_area_10", "8-12"},
        {100305, "txt_area_15", "10-5"}, {1902, "txt_area_12", "9-2"},    {1915, "txt_area_14", "9-15"},
        {1806, "txt_area_9", "8-6"},     {100308, "txt_area_16", "10-8"}, {100320, "txt_area_10", "10-20"},
    };
    for (const Case& c : cases) {
        // Hiding all titles again makes sure that a visible title was revealed by this case's
        // fill. Two rows expect "txt_area_10", so a title left over from the first could otherwise
        // satisfy the second.
        for (int n = 1; n <= 16; ++n) {
            NodeOf(root, "txt_area_" + std::to_string(n))->SetFlag(Game::UINode::kFlagHidden, true);
        }
        M().SetSelectedStageId(c.stage);
        NodeRef number = NodeOf(root, "area_num");
        // The expected position is measured from the number's x before the fill. Setting it back
        // to 0.25 each time keeps the shift of one case from adding to the next.
        const float x = 0.25f;
        Game::UIRect rect = number->GetRect();
        rect.x = x;
        number->SetRect(rect);
        Fill(root, "area_name_top");
        EXPECT_FALSE(IsHidden(root, c.title)) << c.stage;
        EXPECT_EQ(TextOf(root, "area_num"), c.number) << c.stage;
        NodeRef title = NodeOf(root, c.title);
        const float w = title->GetScreenRect(nullptr, true).width;
        // The number's centre ends up one title width to the right of its old x. With a title 0.4
        // wide and a number 0.1 wide, x becomes 0.25 + 0.4 - 0.05 = 0.6.
        EXPECT_FLOAT_EQ(number->GetRect().x, x + w - number->GetRect().width * 0.5f) << c.stage;
    }
}

TEST_F(LettersTest, TowerFloorTitle) {
    NodeRef root =
        Open({.name = "tower", .children = {{.name = "advencemode_liimttower_txt_02", .type = "Textbox"}}});
    struct Case {
        uint32_t progress;
        const char* text;
    };
    // The floor shown is the one after the recorded stage, counted from 10000 and capped at 60.
    // 10009 gives 9 + 1 = 10, and 10000 gives floor 1. 10059 reaches 60 exactly, while 10100 would
    // give 101 and is held at 60.
    for (const Case& c : {Case{10009, "Floor 10F"}, Case{10100, "Floor 60F"}, Case{10059, "Floor 60F"},
                          Case{10000, "Floor 1F"}}) {
        User().SetTowerRecordStage(c.progress);
        Fill(root, "advencemode_liimttower_txt_02");
        EXPECT_EQ(TextOf(root, "advencemode_liimttower_txt_02"), c.text) << c.progress;
    }
}

TEST_F(LettersTest, FormationButtonsByDeck) {
    NodeRef root = Open({.name = "f",
                         .children = {{.name = "btn_formation_1x4", .type = "Button"},
                                      {.name = "btn_formation_4x1", .type = "Button"},
                                      {.name = "btn_formation_2x3", .type = "Button"},
                                      {.name = "btn_formation_3x2", .type = "Button"},
                                      {.name = "deck_2x3", .type = "ImageView"},
                                      {.name = "deck_3x2", .type = "ImageView"},
                                      {.name = "deck_1x4", .type = "ImageView"},
                                      {.name = "deck_4x1", .type = "ImageView"},
                                      {.name = "deck_arena_2x3", .type = "ImageView"},
                                      {.name = "deck_3x2_raid_1", .type = "ImageView"}}});
    // Deck 0 is current and has formation 1, the 2x3 one; decks 3 and 4 have formation 2, the 3x2
    // one. The different values tell which deck a picture reads: "deck_3x2" must hide while
    // "deck_3x2_raid_1" shows, and "deck_2x3" must show while "deck_arena_2x3" hides.
    User().SetCurrentDeckIndex(0);
    SetFormation(0, 1);
    SetFormation(3, 2);
    SetFormation(4, 2);
    const char* const names[] = {"btn_formation_1x4", "btn_formation_4x1", "btn_formation_2x3",
                                 "btn_formation_3x2", "deck_2x3",          "deck_3x2",
                                 "deck_1x4",          "deck_4x1",          "deck_arena_2x3",
                                 "deck_3x2_raid_1"};
    // The nodes start shown, so each name has to be filled before the comparison; one left out
    // would stay visible and turn up in the list.
    for (const char* name : names) {
        Fill(root, name);
    }
    const std::vector<std::string> shown = ShownChildren(NodeOf(root, "f"));
    // The whole list is compared, so a node shown by mistake fails as surely as a missing one. The
    // button that shows is the 3x2 one, although the current deck's picture is 2x3.
    EXPECT_EQ(shown, (std::vector<std::string>{"btn_formation_3x2", "deck_2x3", "deck_3x2_raid_1"}));
}

TEST_F(LettersTest, EditedDeckFormationSelection) {
    NodeRef root = Open({.name = "sel",
                         .children = {{.name = "btn_formation_selection_4x1", .type = "RadioButton"},
                                      {.name = "btn_formation_selection_3x2", .type = "RadioButton"},
                                      {.name = "btn_formation_selection_2x3", .type = "RadioButton"},
                                      {.name = "btn_formation_selection_1x4", .type = "RadioButton"}}});
    // Four decks get four different formations, so the selected button identifies the deck behind
    // an edit mode. Mode 0 selects 4x1, formation 4 of deck 0; mode 1 leads to deck 4, mode 2 to
    // deck 5 and mode 4 to deck 3.
    User().SetCurrentDeckIndex(0);
    SetFormation(0, 4);
    SetFormation(4, 2);
    SetFormation(5, 1);
    SetFormation(3, 3);
    struct Case {
        int mode;
        const char* selected;
    };
    for (const Case& c : {Case{0, "btn_formation_selection_4x1"}, Case{1, "btn_formation_selection_3x2"},
                          Case{2, "btn_formation_selection_2x3"}, Case{4, "btn_formation_selection_1x4"}}) {
        M().SetDeckEditMode(c.mode);
        for (const char* name : {"btn_formation_selection_4x1", "btn_formation_selection_3x2",
                                 "btn_formation_selection_2x3", "btn_formation_selection_1x4"}) {
            Fill(root, name);
        }
        // The checks wait until all four fills are done, because turning one radio button on can
        // clear another in its group. Checking inside the first loop would see a selection that is
        // still changing.
        for (const char* name : {"btn_formation_selection_4x1", "btn_formation_selection_3x2",
                                 "btn_formation_selection_2x3", "btn_formation_selection_1x4"}) {
            EXPECT_EQ(Checked(root, name), std::string(name) == c.selected) << c.mode << " " << name;
        }
    }
}

// The sort buttons show the direction; the list of sort kinds marks the kind in use.
TEST_F(LettersTest, SortMarksFollowDirectionAndKind) {
    Game::GameDataNameTable& names = Game::GameDataNameTable::GetInstance();
    // The list of kinds uses entry 49 + kind: kind 3 loads 52 and kind 8 loads 57. Entries 50 to
    // 57 therefore cover kinds 1 to 8, and 49, which kind 0 would give, has no entry. The other
    // four belong to the direction: 48 and 32 for direction 0, 47 and 31 for direction 1.
    for (uint32_t id : {31u, 32u, 47u, 48u, 50u, 51u, 52u, 53u, 54u, 55u, 56u, 57u}) {
        names.AddEntry(Game::GameDataNameTable::UI, id, "ui/sort_" + std::to_string(id) + ".vyu");
    }
    struct Case {
        uint8_t direction;
        uint32_t kind;
        const char* align;
        const char* costume;
        const char* list;
    };
    for (const Case& c : {Case{0, 3, "ui/sort_48.vyu", "ui/sort_32.vyu", "ui/sort_52.vyu"},
                          Case{1, 8, "ui/sort_47.vyu", "ui/sort_31.vyu", "ui/sort_57.vyu"},
                          Case{1, 0, "ui/sort_47.vyu", "ui/sort_31.vyu", ""}}) {
        // A fresh tree for each case keeps a file loaded for an earlier kind from showing up in
        // the last one, where the list is expected to have loaded nothing.
        NodeRef root = Open({.name = "sort",
                             .children = {{.name = "align", .type = "ImageView"},
                                          {.name = "align_costume", .type = "ImageView"},
                                          {.name = "align_list", .type = "ImageView"}}});
        User().SetHeroSort(c.direction, c.kind);
        // A node that has loaded nothing has no file reference; it reads as an empty name here
        // instead of being dereferenced.
        const auto loaded = [&](const char* name) {
            Fill(root, name);
            const auto& reference = NodeOf(root, name)->GetFileReference();
            return reference ? reference->GetFileName() : std::string();
        };
        EXPECT_EQ(loaded("align"), c.align) << int(c.direction) << " " << c.kind;
        EXPECT_EQ(loaded("align_costume"), c.costume) << int(c.direction) << " " << c.kind;
        EXPECT_EQ(loaded("align_list"), c.list) << int(c.direction) << " " << c.kind;
        Game::Action::CloseTopUIFile();
    }
}

TEST_F(LettersTest, FirstLoadSetupOnlyOnLoad) {
    NodeRef root = Open({.name = "acc",
                         .children = {{.name = "account_change_btn", .type = "Button"},
                                      {.name = "account_change_checkbtn", .type = "Checkbox"},
                                      {.name = "guildname_change_btn", .type = "Button"}}});
    for (const char* name : {"account_change_btn", "guildname_change_btn"}) {
        // The plain refresh has to come first. The load fill sets the flag, and after it the check
        // that a refresh leaves the flag alone could no longer pass.
        Fill(root, name, false);
        EXPECT_FALSE(NodeOf(root, name)->HasFlag(Game::UINode::kFlagActionSuppressed)) << name;
        Fill(root, name, true);
        EXPECT_TRUE(NodeOf(root, name)->HasFlag(Game::UINode::kFlagActionSuppressed)) << name;
    }
    // Here the load fill clears instead of sets, so the box is checked by hand to give it
    // something to clear. The refresh in between must leave that check in place.
    NodeOf(root, "account_change_checkbtn")->SetFlag(Game::UINode::kFlagChecked, true);
    Fill(root, "account_change_checkbtn", false);
    EXPECT_TRUE(Checked(root, "account_change_checkbtn"));
    Fill(root, "account_change_checkbtn", true);
    EXPECT_FALSE(Checked(root, "account_change_checkbtn"));
}

TEST_F(LettersTest, ReserveCountAndQualityOptions) {
    NodeRef root =
        Open({.name = "opt",
              .children = {{.name = "checkbox_skill_reserve1", .type = "Checkbox"},
                           {.name = "checkbox_skill_reserve2", .type = "Checkbox"},
                           {.name = "checkbox_skill_reserve3", .type = "Checkbox"},
                           {.name = "frames",
                            .children = {{.name = "checkbox_frame_low", .type = "RadioButton"},
                                         {.name = "checkbox_frame_middle", .type = "RadioButton"},
                                         {.name = "checkbox_frame_high", .type = "RadioButton"}}}}});
    // The three boxes act as a choice of one: a count of 2 checks the second box only, not the
    // first two.
    M().SetOptionReserveSkillMaxCount(2);
    for (const char* name :
         {"checkbox_skill_reserve1", "checkbox_skill_reserve2", "checkbox_skill_reserve3"}) {
        Fill(root, name);
    }
    EXPECT_FALSE(Checked(root, "checkbox_skill_reserve1"));
    EXPECT_TRUE(Checked(root, "checkbox_skill_reserve2"));
    EXPECT_FALSE(Checked(root, "checkbox_skill_reserve3"));

    // The middle button is selected by hand, so that a quality without a button of its own has a
    // selection it could wrongly disturb.
    for (const char* name : {"checkbox_frame_low", "checkbox_frame_middle", "checkbox_frame_high"}) {
        NodeOf(root, name)->SetFlag(Game::UINode::kFlagChecked, std::string(name) == "checkbox_frame_middle");
    }
    M().SetOptionAnimationQuality(3);
    for (const char* name : {"checkbox_frame_low", "checkbox_frame_middle", "checkbox_frame_high"}) {
        Fill(root, name);
    }
    EXPECT_TRUE(Checked(root, "checkbox_frame_middle")) << "quality 3 selects nothing";
    EXPECT_FALSE(Checked(root, "checkbox_frame_high"));
    M().SetOptionAnimationQuality(2);
    // Only the high button is filled, yet the middle one must end up unchecked: selecting a radio
    // button clears its sibling under "frames". That is why these three have a parent of their
    // own, apart from the checkboxes above.
    Fill(root, "checkbox_frame_high");
    EXPECT_TRUE(Checked(root, "checkbox_frame_high"));
    EXPECT_FALSE(Checked(root, "checkbox_frame_middle"));
}

TEST_F(LettersTest, MessengerIgnoreBox) {
    struct Case {
        bool testSignIn;
        bool locked;
        bool optionBit;
        bool checked;
        bool inert;
        bool tooltipShown;
    };
    // The last two rows show the normal case, where the box is the inverse of the option bit: bit
    // clear means checked, bit set means unchecked. The locked row sets the bit and still expects
    // a check, so the lock outranks the option.
    const Case cases[] = {
        {true, false, false, false, true, true}, // test sign-in: disabled, no action, nothing else
        {false, true, true, true, true, true},   // locked: checked, inert, dimmed, tooltip
        {false, false, false, true, false, false},
        {false, false, true, false, false, false},
    };
    for (const Case& c : cases) {
        // The state is set before the tree is opened, because the box already fills itself on
        // load. In the test sign-in row a load under the earlier state could check the box, and
        // the later fill would then keep that check.
        M().SetTestSignInMode(c.testSignIn);
        M().GetFriendState().ondriIgnoreLocked = c.locked ? 1 : 0;
        User().SetOptionFlags(c.optionBit ? 0x04 : 0x00);
        // The box fills itself as it loads; the tooltip starts shown.
        NodeRef root = Open({.name = "ign",
                             .children = {{.name = "checkbox_ondri_ignore", .type = "Checkbox"},
                                          {.name = "touch_tooltip_ondri", .type = "ImageView"}}});
        Fill(root, "checkbox_ondri_ignore");
        NodeRef box = NodeOf(root, "checkbox_ondri_ignore");
        EXPECT_EQ(Checked(root, "checkbox_ondri_ignore"), c.checked)
            << c.testSignIn << c.locked << c.optionBit;
        EXPECT_EQ(box->HasFlag(Game::UINode::kFlagDisabled), c.inert);
        EXPECT_EQ(box->HasFlag(Game::UINode::kFlagActionSuppressed), c.inert);
        // This flag separates the two inert rows: the locked box has it, while the box under test
        // sign-in is disabled and has its action suppressed without it.
        EXPECT_EQ(box->HasFlag(Game::UINode::kFlagInputDisabled), c.locked);
        EXPECT_EQ(!IsHidden(root, "touch_tooltip_ondri"), c.tooltipShown);
        // The next case needs nodes with their original flags. The unlocked rows expect the inert
        // flags clear and the tooltip hidden, which should come from their own fill and not from
        // an earlier row.
        Game::Action::CloseUIFile(root);
    }
    // Test sign-in keeps the state the box had: set the box first, then enter test sign-in.
    M().SetTestSignInMode(false);
    M().GetFriendState().ondriIgnoreLocked = 0;
    User().SetOptionFlags(0);
    NodeRef root = Open({.name = "ign", .children = {{.name = "checkbox_ondri_ignore", .type = "Checkbox"}}});
    // No Fill has been called yet: the check comes from the fill on load, with the option bit
    // clear.
    EXPECT_TRUE(Checked(root, "checkbox_ondri_ignore"));
    M().SetTestSignInMode(true);
    // Outside test sign-in this bit would uncheck the box, as the last row of the table shows. The
    // box staying checked after the fill proves that the bit wasn't applied.
    User().SetOptionFlags(0x04);
    Fill(root, "checkbox_ondri_ignore");
    EXPECT_TRUE(Checked(root, "checkbox_ondri_ignore"));
}

TEST_F(LettersTest, CostumeNewMarkNeverHides) {
    NodeRef root =
        Open({.name = "c", .children = {{.name = "costume_btn_new", .type = "ImageView", .hidden = true}}});
    Fill(root, "costume_btn_new");
    EXPECT_TRUE(IsHidden(root, "costume_btn_new")) << "no new costume: the layout's state stays";
    // The second half starts from a visible mark under the same data. Together the halves show
    // that, with no new costume, the fill writes neither state; testing only the hidden start
    // would also pass if the fill hid the mark.
    NodeOf(root, "costume_btn_new")->SetFlag(Game::UINode::kFlagHidden, false);
    Fill(root, "costume_btn_new");
    EXPECT_FALSE(IsHidden(root, "costume_btn_new"));
}

TEST_F(LettersTest, DeckSlotLocksByLevel) {
    NodeRef root = Open({.name = "d",
                         .children = {{.name = "deck_lock2", .type = "ImageView"},
                                      {.name = "deck_lock3", .type = "ImageView"},
                                      {.name = "deck_text2", .type = "Textbox"}}});
    struct Case {
        int16_t level;
        bool lock2;
        bool lock3;
    };
    // The levels sit on both sides of each limit: the second slot opens at 10 and the third at 20.
    // At 9 both locks show, at 10 and 19 only the third does, and at 20 neither.
    for (const Case& c :
         {Case{9, true, true}, Case{10, false, true}, Case{19, false, true}, Case{20, false, false}}) {
        User().SetLevel(c.level);
        for (const char* name : {"deck_lock2", "deck_lock3", "deck_text2"}) {
            Fill(root, name);
        }
        EXPECT_EQ(!IsHidden(root, "deck_lock2"), c.lock2) << c.level;
        EXPECT_EQ(!IsHidden(root, "deck_lock3"), c.lock3) << c.level;
    }
}

TEST_F(LettersTest, MessengerInviteNeedsItsFourNodes) {
    struct Case {
        int platform;
        bool withTitles;
        bool icon1;
        bool icon2;
        std::string count;
    };
    // Both icons start shown, so a hidden one is the work of the fill: platform 0 keeps the first
    // and platform 1 the second. The last row repeats platform 1 without the two titles; the fill
    // then does nothing, which leaves both icons shown and the count unwritten.
    const Case cases[] = {
        {0, true, true, false, "0"},
        {1, true, false, true, "0"},
        {2, true, true, true, "0"}, // a guest: icons untouched, the count written
        {1, false, true, true, "kept"},
    };
    for (const Case& c : cases) {
        ViewNode invite{.name = "friend_ondri_invite",
                        .type = "Button",
                        .children = {{.name = "invite_icon_ondri_1"}, {.name = "invite_icon_ondri_2"}}};
        ViewNode tree{.name = "inv",
                      .children = {invite, {.name = "textbox_ondri_invite_count", .type = "Textbox"}}};
        // The titles are siblings of the button, not its children, so the fill has to find them in
        // the layout around it.
        if (c.withTitles) {
            tree.children.push_back({.name = "invite_sub_title_1"});
            tree.children.push_back({.name = "invite_sub_title_2"});
        }
        NodeRef root = Open(tree);
        // The marker tells a count that was written as "0" from one that was never written, which
        // is how the row without titles is recognised.
        NodeOf(root, "textbox_ondri_invite_count")->SetText(Game::ViewContent::Bytes("kept"));
        M().SetMessengerPlatform(c.platform);
        Fill(root, "friend_ondri_invite");
        EXPECT_EQ(!IsHidden(root, "invite_icon_ondri_1"), c.icon1) << c.platform << c.withTitles;
        EXPECT_EQ(!IsHidden(root, "invite_icon_ondri_2"), c.icon2) << c.platform << c.withTitles;
        EXPECT_EQ(TextOf(root, "textbox_ondri_invite_count"), c.count);
        Game::Action::CloseUIFile(root);
    }
}

TEST_F(LettersTest, SoundGauges) {
    NodeRef root = Open({.name = "s",
                         .children = {{.name = "bg_sound_gauge", .type = "BarGauge"},
                                      {.name = "fx_sound_gauge", .type = "BarGauge"}}});
    // The two volumes differ so that a gauge reading the other one's option fails.
    M().SetOptionBGMVolume(0.25f, false);
    M().SetOptionFXVolume(0.75f, false);
    Fill(root, "bg_sound_gauge");
    Fill(root, "fx_sound_gauge");
    // The gauge is compared with the option as the manager returns it, not with 0.25 or 0.75, so
    // the test holds even if the setter adjusts the value it stores.
    EXPECT_FLOAT_EQ(ViewAt<Game::UIBarGauge>(root, "bg_sound_gauge")->GetValue(), M().GetOptionBGMVolume());
    EXPECT_FLOAT_EQ(ViewAt<Game::UIBarGauge>(root, "fx_sound_gauge")->GetValue(), M().GetOptionFXVolume());
}

} // namespace
