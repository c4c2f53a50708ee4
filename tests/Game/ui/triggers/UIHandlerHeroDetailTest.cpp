// The hero detail popups, opened in the current scene of a started game: the plain popup and the one with
// custom equipment, with the selected item's panel and the slot's selection effect.
#include "Game/data/rules/GPGameRule.h"
#include "Game/screens/UIHeroCardPortrait.h"
#include "Game/screens/UIHeroInfoPortrait.h"
#include "Game/screens/UIIcon.h"
#include "engine/resources/GameDataNameTable.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneEffect.h"
#include "engine/ui/UIBarGauge.h"
#include "engine/ui/UISceneView.h"
#include "engine/ui/UITextbox.h"
#include "tests/Game/ui/triggers/DetailFixture.h"
#include "tests/engine/render/MeshModels.h"

namespace {

using DetailTests::EnchantMarks;
using DetailTests::NodeRef;
using DetailTests::Stars;
using DetailTests::UpgradeMarks;
using DetailTests::ViewNode;

constexpr uint32_t kDetailUIId = 600;
constexpr uint32_t kCustomUIId = 601;
constexpr uint32_t kHero = 1001;
// StartDetail adds no template for this id, so a hero made with it is in the pool but has nothing
// to be described by.
constexpr uint32_t kHeroNoTemplate = 1999;
constexpr uint32_t kWeapon = 5001;     // type 1, grade 5, icon 17
constexpr uint32_t kArmour = 5002;     // type 3, grade 7, icon 18
constexpr uint32_t kGem = 5003;        // type 5, grade 6, icon 19
constexpr uint32_t kWeapon6 = 5004;    // type 1, grade 6
constexpr uint32_t kWeapon7 = 5005;    // type 1, grade 7
constexpr uint32_t kAccessory = 5006;  // type 4, grade 4
constexpr uint32_t kAccessory5 = 5007; // type 4, grade 5
constexpr uint32_t kAccessory6 = 5008; // type 4, grade 6
constexpr uint32_t kAccessory3 = 5009; // type 4, grade 3
constexpr uint32_t kCostume = 900;

// The nodes that show one equipment slot of the plain popup: the icon, and the groups holding its
// grade stars, enchant marks and upgrade marks. The number is the one Wear takes, so tests can go
// from a worn item to its nodes.
struct DetailSlot {
    int slot;
    const char* icon;
    const char* grade;
    const char* enchant;
    const char* upgrade;
};
// Node names do not follow the slot number: slots 4 and 5 reuse icon1 and icon2 with a suffix, and
// the suffix itself differs (icon1 has "_type2" where its groups have "_slot2"). Slot 6 is named
// icon4. Only the upgrade groups count plainly from 1 to 6.
const DetailSlot kPlainSlots[] = {
    {1, "custom_equip_icon1_item", "custom_equip_icon1_item_grade", "custom_equip_icon1_enchant",
     "upgrade_edge_1"},
    {2, "custom_equip_icon2_item", "custom_equip_icon2_item_grade", "custom_equip_icon2_enchant",
     "upgrade_edge_2"},
    {3, "custom_equip_icon3_item", "custom_equip_icon3_item_grade", "custom_equip_icon3_enchant",
     "upgrade_edge_3"},
    {4, "custom_equip_icon1_item_type2", "custom_equip_icon1_item_grade_slot2",
     "custom_equip_icon1_enchant_slot2", "upgrade_edge_4"},
    {5, "custom_equip_icon2_item_slot2", "custom_equip_icon2_item_grade_slot2",
     "custom_equip_icon2_enchant_slot2", "upgrade_edge_5"},
    {6, "custom_equip_icon4_item", "custom_equip_icon4_item_grade", "custom_equip_icon4_enchant",
     "upgrade_edge_6"},
};

// Works in a fixed order: StartDetail writes the data, starts the game and names the layouts,
// OpenPlain writes and opens the popup, and the test then makes heroes, dresses them and calls the
// fill. Heroes can be made before or after the popup opens, since the fill looks them up by uid.
class HeroDetailTest : public DetailTests::DetailGame {
protected:
    // Exactly one of fields 172 and 176 is non-zero: the default 10 goes to 172, and a physical of
    // 0 puts 10 in 176 instead. With the default the popup is expected to show txt_attack and hide
    // txt_magic. The names in fields 88 and 8 come out as "Sir Arin", and 301, 302 and 303 are the
    // skills behind the three skill icons.
    void AddHeroTemplate(uint32_t id, uint8_t grade, uint32_t physical = 10) {
        m_master.Add(5)
            .U32(0, id)
            .Text(8, "Arin")
            .Text(88, "Sir")
            .I16(168, 1)
            .U8(170, grade)
            .U32(172, physical)
            .U32(176, physical == 0 ? 10 : 0)
            .U32(257, 303)
            .U32(269, 301)
            .U32(273, 302)
            .I16(281, 7)
            .I16(283, 4);
    }
    void AddItemTemplate(uint32_t id, int16_t type, uint8_t grade, int16_t icon) {
        AddItem({.id = id, .name = "Blade", .grade = grade, .type = type, .attack = 100, .icon = icon});
    }
    // All records and texts are written before StartWithData, so the game starts with them. The
    // layouts are only named here, after the start; their files are written when a test opens
    // them, which lets a test change the tree first.
    void StartDetail() {
        AddHeroTemplate(kHero, 5);
        AddHeroTemplate(1006, 6);
        AddItemTemplate(kWeapon, 1, 5, 17);
        AddItemTemplate(kArmour, 3, 7, 18);
        AddItemTemplate(kGem, 5, 6, 19);
        AddItemTemplate(kWeapon6, 1, 6, 20);
        AddItemTemplate(kWeapon7, 1, 7, 21);
        // Written field by field because these records carry a description in field 121, which the
        // accessory test expects as the first line of its text. The first entry spells out
        // std::pair, and the list takes its element type from it, so the others can be bare
        // braces.
        for (auto [id, grade] :
             {std::pair{kAccessory, 4}, {kAccessory5, 5}, {kAccessory6, 6}, {kAccessory3, 3}}) {
            m_master.Add(8)
                .U32(0, id)
                .Text(4, "Ring")
                .U8(84, static_cast<uint8_t>(grade))
                .I16(85, 4)
                .I16(115, 22)
                .Text(121, "Shines.");
        }
        // The hero template also names skill 302, for which no record is added here. The popup
        // test therefore expects 9 and 11 for skills 301 and 303, but 0 for the second active
        // icon.
        AddSkill(301, 9);
        AddSkill(303, 11);
        AddCostume(kCostume, 0, 15, 0, 0, 0);
        // The two pieces stand around the bonus number in an accessory's description: a bonus of 3
        // reads "PvP +3%".
        WriteTexts("ux/ui_text.txt",
                   {{"accessory_pvp_up_state", "PvP +"}, {"accessory_pvp_up_state_next", "%"}});
        StartWithData();
        NameLayout(kDetailUIId, "ui/hero_detail.vyu");
        NameLayout(kCustomUIId, "ui/custom_equip.vyu");
    }

    // A flat tree of the nodes the plain fill looks up by name. Only nodes given a type hold a
    // view, so the portrait, the icons and the gauge need theirs, while texts, buttons and locks
    // do with a bare node.
    static ViewNode PlainPopup() {
        ViewNode root{.name = "hero_detail_popup"};
        auto add = [&](ViewNode node) { root.children.push_back(std::move(node)); };
        add({.name = "hero_detail", .type = "Hero Info Portrait"});
        for (const char* name : {"txt_hero_name",
                                 "txt_hero_job",
                                 "icon_job",
                                 "btn_card_sell",
                                 "btn_remove_party",
                                 "btn_addtoparty",
                                 "btn_move_party",
                                 "btn_enchant_03",
                                 "random_level_btn",
                                 "btn_enchant_00",
                                 "btn_enchant_01_check",
                                 "btn_enchant_02",
                                 "btn_enchant_04",
                                 "custom_equip_icon1_item_type2_lock",
                                 "custom_equip_icon2_item_slot2_lock",
                                 "custom_equip_icon4_lock",
                                 "txt_card_exp_per",
                                 "txt_card_level_count",
                                 "txt_card_level_max",
                                 "txt_dps_count",
                                 "txt_dps_count_add",
                                 "txt_dfs_count",
                                 "txt_dfs_count_add",
                                 "txt_hp_count",
                                 "txt_hp_count_add",
                                 "txt_active_count",
                                 "txt_active_count_add"}) {
            add({.name = name});
        }
        // Both start hidden, so finding txt_attack shown after a fill means that the fill itself
        // showed it.
        add({.name = "txt_attack", .hidden = true});
        add({.name = "txt_magic", .hidden = true});
        for (const DetailSlot& slot : kPlainSlots) {
            add({.name = slot.icon, .type = "Icon"});
            // Seven stars, one more than the hero's own row below has, as items go up to grade 7
            // and slot 6 is checked for leaving its seventh star alone.
            add(Stars(slot.grade, 7));
            add(EnchantMarks(slot.enchant));
            add(UpgradeMarks(slot.upgrade));
        }
        for (const char* name :
             {"custom_act_skill_icon1", "custom_act_skill_icon2", "custom_pas_skill_icon1"}) {
            add({.name = name, .type = "Icon"});
        }
        add({.name = "bar_card_exp", .type = "BarGauge"});
        add({.name = "group_hero_position",
             .children = {{.name = "img_leader"},
                          {.name = "img_deckgroup_01_sel_card"},
                          {.name = "img_deckgroup_02_sel_card"},
                          {.name = "img_deckgroup_03_sel_card"},
                          {.name = "img_deckgroup_04_sel_card"}}});
        // The hero's own stars come last, so they are found before the slots' stars.
        for (int star = 1; star <= 6; ++star) {
            add({.name = std::string("img_grade_star_0") + std::to_string(star)});
        }
        return root;
    }
    // Needs StartDetail first, which ties the UI id to this file name. The file is written just
    // before it is opened. The result can be empty when opening fails, so callers that go on to
    // use it assert on it.
    NodeRef OpenPlain() {
        WriteViewTree("ui/hero_detail.vyu", PlainPopup());
        return Game::Action::OpenUIFileById(kDetailUIId, false);
    }
    static std::string Str(const std::basic_string<unsigned int>& text) { return Utf8(text); }
};

// One hero goes through the whole plain fill, and the rest of the test reads the popup back part
// by part. Hero 77 has level 12, enchant 3 and experience 1, and wears items in slots 1, 2 and 6,
// so filled and empty slots are checked in the same pass.
TEST_F(HeroDetailTest, TheDetailPopupShowsAHeroOfThePoolWithItsItemsAndRenders) {
    StartDetail();
    // Level 12 needs 3 experience and the hero has 1, which gives the gauge value 1/3 and the text
    // "33%".
    GPGameRule::GetInstance().SetHeroExp(12, 3);
    NodeRef root = OpenPlain();
    ASSERT_TRUE(root);
    GCHero* hero = MakeHero(77, kHero, 12, 3, 0, 1);
    hero->SetCostumeID(kCostume);
    // The fifth argument is the item's level, which drives both kinds of marks: level 3 shows
    // "enchant_+3" and "item_upgrade_1_4", level 5 shows "enchant_+5" and "item_upgrade_5", and
    // level 0 shows none. The last argument is the item type and has to fit the template, 3 for
    // the armour and 5 for the gem.
    Wear(hero, 1, 901, kWeapon, 3);
    Wear(hero, 2, 902, kArmour, 5, 3);
    Wear(hero, 6, 906, kGem, 0, 5);
    User().GetDeck(0)->AddHero(1, hero);
    User().GetDeck(2)->AddHero(1, hero);
    // A screen before left the view without its victory.
    ViewAt<Game::UIHeroInfoPortrait>(root, "hero_detail")->SetVictoryAnimation(0);
    // The final true asks for the character in the portrait to be reset, seen below as a reset
    // count of 1; the next test passes false and expects the count to stay 0.
    Handler().FillHeroDetail(root, 77, 0, true);

    // The handler keeps the template id 1001 here, not the uid 77 the fill was called with.
    EXPECT_EQ(Handler().heroBookHeroID, kHero);
    EXPECT_EQ(ViewAt<Game::UIHeroInfoPortrait>(root, "hero_detail")->GetVictoryAnimation(), 109);
    NodeRef name = root->FindNode("txt_hero_name", true);
    EXPECT_EQ(NodeText(root, "txt_hero_name"), "Sir Arin +3");
    // In bytes this is 205, 155, 56, 255: 205 / 255 = 0.8039216, 155 / 255 = 0.6078432 and 56 /
    // 255 = 0.2196078.
    const float expected[4] = {0.8039216f, 0.6078432f, 0.2196078f, 1.0f};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(name->GetTextColor()[i], expected[i], 1e-6f);
    }
    auto* portrait = ViewAt<Game::UIHeroCardPortrait>(root, "hero_detail");
    ASSERT_NE(portrait, nullptr);
    EXPECT_EQ(portrait->GetHeroId(), static_cast<int>(kHero));
    EXPECT_EQ(portrait->GetModelId(), 7);
    EXPECT_EQ(portrait->GetCostumeId(), static_cast<int>(kCostume));
    EXPECT_EQ(portrait->GetModelValue(), 9);
    EXPECT_EQ(portrait->GetCharacterResetCount(), 1);

    // Icons: the item sheet of 8 x 8 cells, the worn items shown, empty slots hidden.
    const int icons[7] = {0, 17, 18, -1, -1, -1, 19};
    // The array above is indexed by slot number, so its entry 0 is not used, and -1 marks an empty
    // slot. The grade and enchant groups must be shown or hidden together with their icon.
    for (const DetailSlot& slot : kPlainSlots) {
        SCOPED_TRACE(slot.slot);
        auto* icon = ViewAt<Game::UIIcon>(root, slot.icon);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(Shown(root, slot.icon), icons[slot.slot] >= 0);
        EXPECT_EQ(Shown(root, slot.grade), icons[slot.slot] >= 0);
        EXPECT_EQ(Shown(root, slot.enchant), icons[slot.slot] >= 0);
        // The cell and the sheet are read only for worn items, as nothing is expected of them on a
        // hidden icon. The sheet is checked by its start, since rfind from position 0 can match
        // only there.
        if (icons[slot.slot] >= 0) {
            EXPECT_EQ(icon->GetIcon(), icons[slot.slot]);
            EXPECT_EQ(icon->GetSheetFile().rfind("ux/ux_icon_item_", 0), 0u) << icon->GetSheetFile();
        }
    }
    // Grade stars: one per item, slot 6 never touches its seventh.
    EXPECT_EQ(ShownChildren(root->FindNode("custom_equip_icon1_item_grade", true)),
              std::vector<std::string>{"img_grade_star_05"});
    EXPECT_EQ(ShownChildren(root->FindNode("custom_equip_icon2_item_grade", true)),
              std::vector<std::string>{"img_grade_star_07"});
    EXPECT_EQ(ShownChildren(root->FindNode("custom_equip_icon4_item_grade", true)),
              (std::vector<std::string>{"img_grade_star_06", "img_grade_star_07"}));
    // Enchant marks and upgrade marks by level.
    EXPECT_EQ(ShownChildren(root->FindNode("custom_equip_icon1_enchant", true)),
              std::vector<std::string>{"enchant_+3"});
    EXPECT_EQ(ShownChildren(root->FindNode("custom_equip_icon2_enchant", true)),
              std::vector<std::string>{"enchant_+5"});
    EXPECT_TRUE(ShownChildren(root->FindNode("custom_equip_icon4_enchant", true)).empty());
    EXPECT_EQ(ShownChildren(root->FindNode("upgrade_edge_1", true)),
              std::vector<std::string>{"item_upgrade_1_4"});
    EXPECT_EQ(ShownChildren(root->FindNode("upgrade_edge_2", true)),
              std::vector<std::string>{"item_upgrade_5"});
    EXPECT_TRUE(ShownChildren(root->FindNode("upgrade_edge_3", true)).empty());
    EXPECT_TRUE(ShownChildren(root->FindNode("upgrade_edge_6", true)).empty());
    // The hero's grade, skills, experience, level and attack kind.
    EXPECT_TRUE(Shown(root, "img_grade_star_05"));
    EXPECT_FALSE(Shown(root, "img_grade_star_04"));
    EXPECT_EQ(ViewAt<Game::UIIcon>(root, "custom_act_skill_icon1")->GetIcon(), 9);
    EXPECT_EQ(ViewAt<Game::UIIcon>(root, "custom_act_skill_icon2")->GetIcon(), 0);
    EXPECT_EQ(ViewAt<Game::UIIcon>(root, "custom_pas_skill_icon1")->GetIcon(), 11);
    EXPECT_EQ(NodeText(root, "txt_card_exp_per"), "33%");
    EXPECT_NEAR(ViewAt<Game::UIBarGauge>(root, "bar_card_exp")->GetValue(), 1.0f / 3.0f, 1e-6f);
    EXPECT_EQ(NodeText(root, "txt_card_level_count"), "12");
    EXPECT_EQ(NodeText(root, "txt_card_level_max"), "/30");
    EXPECT_TRUE(Shown(root, "txt_attack"));
    EXPECT_FALSE(Shown(root, "txt_magic"));
    // Costume attack 15 with no item attack is shown as one text; lines without item or costume share hide.
    EXPECT_EQ(NodeText(root, "txt_dps_count"), std::to_string(hero->GetAttack() + 15));
    EXPECT_EQ(NodeText(root, "txt_dps_count_add"), "(+15)");
    EXPECT_TRUE(Shown(root, "txt_dps_count_add"));
    EXPECT_FALSE(Shown(root, "txt_dfs_count_add"));
    EXPECT_FALSE(Shown(root, "txt_hp_count_add"));
    // Badges of decks 0 and 2 side by side from the first one's own place.
    NodeRef row = root->FindNode("group_hero_position", true);
    // Badge names count from 1 and decks from 0, so decks 0 and 2 light 01 and 03. Badge 04 stays
    // shown although the hero is not in deck 3, so a shown 04 in this row does not tell that the
    // hero sits there.
    EXPECT_EQ(ShownChildren(row),
              (std::vector<std::string>{"img_deckgroup_01_sel_card", "img_deckgroup_03_sel_card",
                                        "img_deckgroup_04_sel_card"}));
    // The first badge stays at -1. It is 2 wide, so the next one shown starts at -1 + 2 = 1, which
    // leaves no gap for the hidden badge 02.
    EXPECT_FLOAT_EQ(row->FindNode("img_deckgroup_01_sel_card", true)->GetRect().x, -1.0f);
    EXPECT_FLOAT_EQ(row->FindNode("img_deckgroup_03_sel_card", true)->GetRect().x, 1.0f);
    // Draws a frame with the filled popup, so that the portrait and icons set above are also used
    // and not only read back.
    RunFrames(1);
}

// The values 55 and "old" are markers: a fill that gives up must do so before its first write, so
// they have to survive. The cases are an empty root with a valid hero, uid 0, a uid that is not in
// the pool, and hero 78, who is in the pool but has no template. Passing true makes an unwanted
// character reset visible in the count.
TEST_F(HeroDetailTest, NothingChangesWithoutRootHeroOrTemplate) {
    StartDetail();
    NodeRef root = OpenPlain();
    MakeHero(78, kHeroNoTemplate, 5);
    MakeHero(79, kHero, 5);
    root->FindNode("txt_hero_name", true)->SetText(U32("old"));
    Handler().heroBookHeroID = 55;
    const std::pair<NodeRef, uint64_t> cases[] = {{NodeRef(), 79}, {root, 0}, {root, 12345}, {root, 78}};
    for (const auto& [target, uid] : cases) {
        Handler().FillHeroDetail(target, uid, 0, true);
        EXPECT_EQ(Handler().heroBookHeroID, 55u) << uid;
        EXPECT_EQ(NodeText(root, "txt_hero_name"), "old") << uid;
        EXPECT_EQ(ViewAt<Game::UIHeroCardPortrait>(root, "hero_detail")->GetCharacterResetCount(), 0);
    }
    // A level without experience need shows 0% and an empty gauge.
    GCHero* capped = MakeHero(80, kHero, 40, 0, 0, 5);
    capped->SetMaxLevel(40);
    // The hero holds 5 experience, and this test sets no need for level 40, so the share cannot be
    // had by dividing. Both the text and the gauge are expected to be zero.
    Handler().FillHeroDetail(root, 80, 0, false);
    EXPECT_EQ(NodeText(root, "txt_card_exp_per"), "0%");
    EXPECT_EQ(ViewAt<Game::UIBarGauge>(root, "bar_card_exp")->GetValue(), 0.0f);
    EXPECT_EQ(ViewAt<Game::UIHeroCardPortrait>(root, "hero_detail")->GetCharacterResetCount(), 0);
}

// One row of the button table: the deck view the popup is opened for, the hero's state, and the
// visibility of thirteen nodes. The entries of shown run parallel to the names array in the test,
// so a node added to one must be added at the same place in the other.
struct ButtonCase {
    // In the rows below, remove and move appear when the hero sits in the deck the mode stands
    // for: mode 0 with deck 0, mode 1 with deck 4, mode 2 with deck 5 and mode 4 with deck 3.
    // Elsewhere add is offered instead, as for a hero of deck 0 under mode 1, while mode 3 shows
    // none of them.
    int deckMode;
    std::vector<int> decks; // decks the hero sits in
    bool representative;
    int level;
    int cap;
    int enchant;
    int grade;
    // One bit for an extra slot, at the position of its number: 0x10 opens slot 4, 0x20 slot 5 and
    // 0x40 slot 6, so 0x30 opens 4 and 5. The grade counts as well: at grade 5 the locks of 4 and
    // 5 stay shown even with 0x70, and only that of 6 goes.
    uint8_t unlock;
    // Expected shown: sell, remove, add, move, enchant_03, random, 00, 01_check, 02, 04, lock4, lock5, lock6.
    std::vector<int> shown;
};

// Sell appears only in rows where the hero is in no deck and is not the representative. At level
// 30 of 30 or 34 of 34 btn_enchant_03 is shown; random_level_btn needs a cap of 30 that is not
// reached yet, so 12 of 30 shows it and 1 of 31 does not.
TEST_F(HeroDetailTest, ButtonsFollowDecksLevelsEnchantAndExtraSlots) {
    StartDetail();
    NodeRef root = OpenPlain();
    const char* names[] = {"btn_card_sell",
                           "btn_remove_party",
                           "btn_addtoparty",
                           "btn_move_party",
                           "btn_enchant_03",
                           "random_level_btn",
                           "btn_enchant_00",
                           "btn_enchant_01_check",
                           "btn_enchant_02",
                           "btn_enchant_04",
                           "custom_equip_icon1_item_type2_lock",
                           "custom_equip_icon2_item_slot2_lock",
                           "custom_equip_icon4_lock"};
    // The enchant buttons 00, 01_check, 02 and 04 start shown; "-1" below means "left as the layout has it".
    const std::vector<ButtonCase> cases = {
        {0, {}, false, 30, 30, 0, 5, 0, {1, 0, 1, 0, 1, 0, 1, 1, 1, 1, 1, 1, 1}},
        {0, {0}, false, 12, 30, 0, 5, 0, {0, 1, 0, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1}},
        {3, {0}, false, 40, 40, 0, 5, 0, {0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1}},
        {1, {4}, false, 34, 34, 0, 5, 0, {0, 1, 0, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1}},
        {1, {0}, false, 1, 30, 0, 5, 0, {0, 0, 1, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1}},
        {2, {5}, false, 1, 31, 0, 5, 0, {0, 1, 0, 1, 0, 0, 1, 1, 1, 1, 1, 1, 1}},
        {4, {3}, false, 1, 30, 0, 5, 0, {0, 1, 0, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1}},
        {4, {}, true, 1, 30, 0, 5, 0, {0, 0, 1, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1}},
        // Grade 5 at enchant 5: 00 hidden, 01_check and 02 shown, both sub-slot locks shown.
        {0, {}, false, 1, 30, 5, 5, 0x70, {1, 0, 1, 0, 0, 1, 0, 1, 1, 1, 1, 1, 0}},
        // Grade 6 with slots 4 and 5 open: locks hidden, 04 hidden, 01_check shown.
        {0, {}, false, 1, 30, 0, 6, 0x30, {1, 0, 1, 0, 0, 1, 1, 1, 1, 0, 0, 0, 1}},
        // Grade 6 with only slot 4 open: 04 shown, 01_check hidden even at enchant 5.
        {0, {}, false, 1, 30, 5, 6, 0x10, {1, 0, 1, 0, 0, 1, 0, 0, 1, 1, 0, 1, 1}},
    };
    uint64_t uid = 200;
    // Takes the representative's place in the rows that do not want it for their own hero, so a
    // row does not inherit the choice of the row before.
    GCHero* other = MakeHero(199, kHero);
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "case of uid " << uid);
        // The rows share one popup, so what the last fill hid is shown again first. A 0 then means
        // that this fill hid the node, while a 1 can also mean that it left it alone.
        ShowAll(root);
        GCHero* hero =
            MakeHero(uid, kHero, static_cast<int16_t>(c.level), static_cast<uint8_t>(c.enchant), c.unlock);
        hero->SetMaxLevel(static_cast<int16_t>(c.cap));
        // Overrides the grade on the hero itself. The template kHero is of grade 5, so without
        // this the grade 6 rows would test the wrong branch.
        hero->SetGrade(static_cast<uint8_t>(c.grade));
        for (int deck : c.decks) {
            User().GetDeck(deck)->AddHero(1, hero);
        }
        User().SetRepresentativeHero(c.representative ? hero : other);
        Handler().FillHeroDetail(root, uid, c.deckMode, false);
        for (size_t i = 0; i < c.shown.size(); ++i) {
            EXPECT_EQ(Shown(root, names[i]), c.shown[i] == 1) << names[i];
        }
        // The heroes all go into place 1 of their decks, so the old one is taken out before the
        // next row. The new uid gives that row a fresh hero.
        User().RemoveHeroFromDecks(uid);
        ++uid;
    }
}

// Calls the two helpers directly. Marks: no item or level 0 shows none, levels 1 to 4 share one
// mark, and from 5 on the other is shown. Badges: the nodes are laid side by side through a cursor
// that is passed along from call to call.
TEST_F(HeroDetailTest, UpgradeMarksAndBadgePlacementFollowTheirRules) {
    StartDetail();
    NodeRef root = OpenPlain();
    NodeRef edge = root->FindNode("upgrade_edge_1", true);
    uint64_t uid = 300;
    const std::pair<int, std::vector<std::string>> levels[] = {{-1, {}},
                                                               {0, {}},
                                                               {1, {"item_upgrade_1_4"}},
                                                               {4, {"item_upgrade_1_4"}},
                                                               {5, {"item_upgrade_5"}},
                                                               {6, {"item_upgrade_5"}}};
    for (const auto& [level, shown] : levels) {
        // Both marks are shown before the call, so the ones absent from the expected list must
        // have been hidden by it.
        ShowAll(edge);
        GCHero* hero = MakeHero(uid++, kHero);
        // Level -1 stands for no item at all: nothing is worn and the helper gets null, which must
        // give the same result as level 0.
        GPItem* item = level >= 0 ? Wear(hero, 1, 400 + static_cast<uint64_t>(level), kWeapon,
                                         static_cast<uint8_t>(level))
                                  : nullptr;
        Game::UIHandler::SetItemUpgradeMarks(edge, item);
        EXPECT_EQ(ShownChildren(edge), shown) << level;
    }
    // A node lacking one mark is left alone.
    NodeRef lone;
    lone.Create()->SetName("edge");
    NodeRef mark;
    mark.Create()->SetName("item_upgrade_5");
    lone->AddChild(mark, true);
    // The loop above used uids 300 to 305 for its six levels, so 305 is the hero whose slot 1
    // holds the item of level 6. The item is valid, and the only thing missing is the node
    // "item_upgrade_1_4".
    Game::UIHandler::SetItemUpgradeMarks(lone, GCHeroPool::GetInstance().Find(305, true)->GetEquipItem(1));
    EXPECT_FALSE(mark->HasFlag(Game::UINode::kFlagHidden));
    // Placing: the first keeps its place, the next starts where the cursor ends; an empty node does nothing.
    Game::UIRect cursor(0, 0, 0, 0);
    NodeRef a = root->FindNode("img_deckgroup_01_sel_card", true);
    NodeRef b = root->FindNode("img_deckgroup_02_sel_card", true);
    // Left edge 0.5 and width 0.75, so the node placed next must start at 0.5 + 0.75 = 1.25.
    a->SetRect(Game::UIRect(0.5f, 1, 0.75f, 1));
    // Hidden on purpose, because placing a node also has to show it.
    a->SetFlag(Game::UINode::kFlagHidden, true);
    Game::UIHandler::PlaceNodeAfter(cursor, a);
    EXPECT_FALSE(a->HasFlag(Game::UINode::kFlagHidden));
    EXPECT_FLOAT_EQ(a->GetRect().x, 0.5f);
    Game::UIHandler::PlaceNodeAfter(cursor, NodeRef());
    Game::UIHandler::PlaceNodeAfter(cursor, b);
    EXPECT_FLOAT_EQ(b->GetRect().x, 1.25f);
    // This is b's left edge and not its right one: the cursor holds the place of the node placed
    // last, and its width is added only when another node follows.
    EXPECT_FLOAT_EQ(cursor.x, 1.25f);
}

// --- Custom equipment ---

class CustomEquipTest : public HeroDetailTest {
protected:
    // Two levels: the screen holds the five action buttons, and custom_body beside them holds
    // everything else. The fill is given only the body, yet it must switch the buttons, so it has
    // to reach them from outside that subtree. A name passed as skip is left out at either level,
    // but not inside the star and mark groups.
    static ViewNode CustomScreen(const std::string& skip = "") {
        ViewNode body{.name = "custom_body"};
        auto add = [&](ViewNode node) {
            if (node.name != skip) {
                body.children.push_back(std::move(node));
            }
        };
        add({.name = "item_detail"});
        for (const char* name : {"txt_hero_name", "txt_hero_job", "icon_job", "custom_equip_icon1_lock",
                                 "custom_equip_icon2_lock", "custom_equip_icon4_lock"}) {
            add({.name = name});
        }
        const char* icons[] = {"custom_equip_icon1_item",    "custom_equip_icon2_item",
                               "custom_equip_icon3_item",    "custom_equip_icon1_subitem",
                               "custom_equip_icon2_subitem", "custom_equip_icon4_item"};
        for (const char* icon : icons) {
            add({.name = icon, .type = "Icon"});
            // Each icon has a scene view named after it with "_eff", in which the selection effect
            // of that slot plays.
            add({.name = std::string(icon) + "_eff", .type = "SceneView"});
        }
        for (const char* group : {"custom_equip_icon1_item_grade", "custom_equip_icon2_item_grade",
                                  "custom_equip_icon3_item_grade", "custom_equip_icon1_sub_grade",
                                  "custom_equip_icon2_sub_grade", "custom_equip_icon4_item_grade"}) {
            add(Stars(group));
        }
        for (const char* group : {"custom_equip_icon1_enchant", "custom_equip_icon2_enchant",
                                  "custom_equip_icon3_enchant", "custom_equip_icon1_sub_enchant",
                                  "custom_equip_icon2_sub_enchant", "custom_equip_icon4_enchant"}) {
            add(EnchantMarks(group));
        }
        // Groups 1 to 6 belong to the slots, as in the plain popup. The seventh goes with the
        // selected item's panel and is expected to be hidden with it.
        for (int n = 1; n <= 7; ++n) {
            add(UpgradeMarks("upgrade_edge_" + std::to_string(n)));
        }
        for (int row = 1; row <= 4; ++row) {
            const std::string r = std::to_string(row);
            for (const std::string& name :
                 {"txt_name_item_type" + r, "txt_main_option_item_type" + r,
                  "txt_main_option_item_type" + r + "_num", "txt_sub_option_item_type" + r,
                  "txt_sub_option_item_type" + r + "_num"}) {
                add({.name = name});
            }
        }
        add({.name = "select_item_icon", .type = "Icon"});
        for (const char* name : {"txt_name_item_type1_sel", "txt_main_option_item_type1_sel",
                                 "txt_main_option_item_type1_num_sel", "txt_sub_option_item_type1_sel",
                                 "txt_sub_option_item_type1_num_sel"}) {
            add({.name = name});
        }
        add(EnchantMarks("select_item_enchant"));
        add(Stars("select_item_grade"));
        add({.name = "txt_main_option_item_accessory", .type = "Textbox"});
        add({.name = "txt_main_option_item_gem", .type = "Textbox"});
        ViewNode screen{.name = "custom_screen"};
        for (const char* name :
             {"btn_weapon_enchant_type1", "btn_weapon_upgrade_type1", "btn_weapon_evolution_upgrade_type1",
              "btn_itemrelieve1", "btn_itemrelieve2"}) {
            if (name != skip) {
                screen.children.push_back({.name = name});
            }
        }
        screen.children.push_back(std::move(body));
        return screen;
    }
    // Writes the layout anew on each call, so a test can open a complete one and then one that
    // lacks a node. It returns custom_body, the root the fill expects; tests that look at the
    // buttons go up to its parent.
    NodeRef OpenCustom(const std::string& skip = "") {
        WriteViewTree("ui/custom_equip.vyu", CustomScreen(skip));
        NodeRef screen = Game::Action::OpenUIFileById(kCustomUIId, false);
        return screen ? screen->FindNode("custom_body", true) : NodeRef();
    }
    // Writes the same small mesh under two names. The first is found by its file name alone, and
    // the second through entry 31022 of the name table, so the file name on the held effect tells
    // which way was taken.
    void WriteEffects() {
        using namespace MeshModels;
        PointerTo<Fx::Node> root = Fx::Node::Named("Root");
        Fx::Node::Add(root, CrossedSquaresNode("glow", 0.5f));
        Engine::MakeDirectories(m_dir.File("res/eff"));
        // A failed ASSERT leaves only this helper, not the test that called it. The name table
        // entry is then missing, and the test goes on to fail at its effect checks.
        ASSERT_TRUE(Fx::SaveMeshFile(m_dir.File("res/eff/3111.vym"), root));
        ASSERT_TRUE(Fx::SaveMeshFile(m_dir.File("res/eff/slot.vym"), root));
        Game::GameDataNameTable::GetInstance().AddEntry(Game::GameDataNameTable::UI, 31022, "eff/slot.vym");
    }
    // Gives 0 for a missing view and for a view without a scene as well as for an empty scene, so
    // a 0 alone does not say which it was.
    static uint32_t EffectsIn(const NodeRef& root, const std::string& node) {
        auto* view = ViewAt<Game::UISceneView>(root, node);
        return view != nullptr && view->PeekScene() ? view->PeekScene()->GetEffects().count : 0;
    }
};

TEST_F(CustomEquipTest, LocksIconsRowsAndSubItemMarks) {
    StartDetail();
    NodeRef root = OpenCustom();
    ASSERT_TRUE(root);
    // Unlock 0x20 opens slot 5 alone, so only the second lock goes. Slots 4 and 6 are closed but
    // wear items, which shows that an icon follows the worn item and not the lock.
    GCHero* hero = MakeHero(500, kHero, 10, 0, 0x20);
    Wear(hero, 1, 501, kWeapon, 2);
    Wear(hero, 4, 504, kWeapon7, 5);
    Wear(hero, 6, 506, kWeapon7, 1);
    // The opposite start from ShowAll: whatever is shown after the fill was shown by it.
    HideAll(root);
    Handler().FillHeroDetailCustomEquip(root, 500);
    EXPECT_EQ(Handler().heroBookHeroID, kHero);
    EXPECT_EQ(NodeText(root, "txt_hero_name"), "Sir Arin");
    EXPECT_TRUE(Shown(root, "custom_equip_icon1_lock"));
    EXPECT_FALSE(Shown(root, "custom_equip_icon2_lock"));
    EXPECT_TRUE(Shown(root, "custom_equip_icon4_lock"));
    const std::pair<const char*, int> icons[] = {
        {"custom_equip_icon1_item", 17},    {"custom_equip_icon2_item", -1},
        {"custom_equip_icon3_item", -1},    {"custom_equip_icon1_subitem", 21},
        {"custom_equip_icon2_subitem", -1}, {"custom_equip_icon4_item", 21}};
    for (const auto& [name, icon] : icons) {
        EXPECT_EQ(Shown(root, name), icon >= 0) << name;
        if (icon >= 0) {
            EXPECT_EQ(ViewAt<Game::UIIcon>(root, name)->GetIcon(), icon) << name;
        }
    }
    // Row 1 filled, rows 2 and 3 hidden, row 4 never touches the seventh star.
    EXPECT_TRUE(Shown(root, "txt_name_item_type1"));
    EXPECT_EQ(NodeText(root, "txt_name_item_type1"),
              Str(M().GetItemDisplayName(GPMDBManager::GetInstance().FindItemTemplate(kWeapon), true)));
    EXPECT_EQ(NodeText(root, "txt_main_option_item_type1_num"),
              Str(M().GetItemMainStatValueText(kWeapon, 2)));
    EXPECT_FALSE(Shown(root, "txt_name_item_type2"));
    EXPECT_FALSE(Shown(root, "txt_sub_option_item_type3_num"));
    EXPECT_FALSE(Shown(root, "custom_equip_icon3_item_grade"));
    EXPECT_EQ(ShownChildren(root->FindNode("custom_equip_icon1_item_grade", true)),
              std::vector<std::string>{"img_grade_star_05"});
    // The group is shown but none of its stars: the item has grade 7, the seventh star was hidden
    // by HideAll, and the fill leaves that star alone in this slot. The same weapon in slot 4 does
    // light its seventh star below.
    EXPECT_TRUE(Shown(root, "custom_equip_icon4_item_grade"));
    EXPECT_EQ(ShownChildren(root->FindNode("custom_equip_icon4_item_grade", true)),
              std::vector<std::string>{});
    EXPECT_EQ(ShownChildren(root->FindNode("custom_equip_icon4_enchant", true)),
              std::vector<std::string>{"enchant_+1"});
    // Sub-item 4 marked, sub-item 5 hidden.
    EXPECT_EQ(ShownChildren(root->FindNode("custom_equip_icon1_sub_grade", true)),
              std::vector<std::string>{"img_grade_star_07"});
    EXPECT_EQ(ShownChildren(root->FindNode("upgrade_edge_4", true)),
              std::vector<std::string>{"item_upgrade_5"});
    EXPECT_FALSE(Shown(root, "custom_equip_icon2_sub_grade"));
    EXPECT_FALSE(Shown(root, "custom_equip_icon2_sub_enchant"));
    // Unknown uid, empty root: nothing.
    Handler().heroBookHeroID = 3;
    // The marker 3 must survive both calls, the first failing on the hero and the second on the
    // root.
    Handler().FillHeroDetailCustomEquip(root, 999);
    Handler().FillHeroDetailCustomEquip(NodeRef(), 500);
    EXPECT_EQ(Handler().heroBookHeroID, 3u);
}

// The handler holds at most one selection effect and the rows run on the same handler, so their
// order matters: the rows for slots 9 and -1 expect the effect left by slot 1 before them. Slot 2
// is open but empty, so its view is shown while no effect is held, and slot 0 clears both.
TEST_F(CustomEquipTest, TheSelectedSlotPlaysOneLoopingEffect) {
    StartDetail();
    WriteEffects();
    NodeRef root = OpenCustom();
    ASSERT_TRUE(root);
    GCHero* hero = MakeHero(510, kHero, 10, 0, 0x70);
    Wear(hero, 1, 511, kWeapon, 2);
    Wear(hero, 6, 516, kWeapon7, 1);
    // Entry i belongs to slot i + 1, which is how shownNode is compared below.
    const char* effects[] = {"custom_equip_icon1_item_eff",    "custom_equip_icon2_item_eff",
                             "custom_equip_icon3_item_eff",    "custom_equip_icon1_subitem_eff",
                             "custom_equip_icon2_subitem_eff", "custom_equip_icon4_item_eff"};
    struct Case {
        int slot;
        int shownNode;      // 0: none
        const char* file;   // the held effect's file; null: none held
        bool keepsPrevious; // the effect held before stays
    };
    const Case cases[] = {
        {6, 6, "eff/3111.vym", false}, {1, 1, "eff/slot.vym", false}, {9, 0, "eff/slot.vym", true},
        {-1, 0, "eff/slot.vym", true}, {2, 2, nullptr, false},        {1, 1, "eff/slot.vym", false},
        {0, 0, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        // Taken before the fill, which may put another effect in its place. Comparing the two
        // afterwards tells a kept effect from a new one of the same file.
        Engine::PointerTo<Game::SceneEffect> before = Handler().selectionEffect;
        M().SetSelectedEquipSlot(c.slot);
        Handler().FillHeroDetailCustomEquip(root, 510);
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(Shown(root, effects[i]), c.shownNode == i + 1) << effects[i];
        }
        if (c.file == nullptr) {
            EXPECT_FALSE(Handler().selectionEffect);
        } else {
            ASSERT_TRUE(Handler().selectionEffect);
            EXPECT_EQ(Handler().selectionEffect->GetFileName(), c.file);
            EXPECT_TRUE(Handler().selectionEffect->IsLooping());
            EXPECT_EQ(Handler().selectionEffect.Get() == before.Get(), c.keepsPrevious);
        }
    }
    // Two fills in a row leave one effect once the deferred removal has run.
    M().SetSelectedEquipSlot(1);
    Handler().FillHeroDetailCustomEquip(root, 510);
    Handler().FillHeroDetailCustomEquip(root, 510);
    // The replaced effect leaves the scene only when frames run, so counting straight after the
    // fills could still find both.
    RunFrames(2);
    EXPECT_EQ(EffectsIn(root, "custom_equip_icon1_item_eff"), 1u);
    // Without all six effect nodes the effects are left as they are.
    Engine::PointerTo<Game::SceneEffect> held = Handler().selectionEffect;
    // Slot 0 dropped the held effect in the last row above. Here the same choice must keep it,
    // because the layout lacks one of the six views and the fill has to leave the effects alone.
    NodeRef missing = OpenCustom("custom_equip_icon3_item_eff");
    M().SetSelectedEquipSlot(0);
    Handler().FillHeroDetailCustomEquip(missing, 510);
    EXPECT_EQ(Handler().selectionEffect.Get(), held.Get());
}

// One item in the selected slot and the buttons expected for it. The letters stand for the names
// in the test's buttons array, in the same order: enchant, upgrade, evolution, relieve 1 and
// relieve 2. The type must be that of the item's template, as it is also handed to Wear.
struct PanelCase {
    uint32_t item;
    int16_t type;
    int level;
    // Expected shown: E, U, V, R1, R2.
    std::vector<int> buttons;
};

TEST_F(CustomEquipTest, TheSelectedItemPanelButtonsByTypeGradeAndLevel) {
    StartDetail();
    NodeRef root = OpenCustom();
    ASSERT_TRUE(root);
    NodeRef screen(root->GetParent().Get());
    const char* buttons[] = {"btn_weapon_enchant_type1", "btn_weapon_upgrade_type1",
                             "btn_weapon_evolution_upgrade_type1", "btn_itemrelieve1", "btn_itemrelieve2"};
    // Below level 5 the enchant button is shown. At level 5 a weapon of grade 5 gets upgrade, one
    // of grade 6 gets evolution, and one of grade 7 gets neither. The second relieve button
    // replaces the first for the grade 7 weapon and the accessories at level 5, while the gem
    // keeps the first.
    const std::vector<PanelCase> cases = {
        {kWeapon6, 1, 5, {0, 0, 1, 1, 0}},   {kWeapon7, 1, 5, {0, 0, 0, 0, 1}},
        {kWeapon, 1, 5, {0, 1, 0, 1, 0}},    {kWeapon, 1, 4, {1, 0, 0, 1, 0}},
        {kAccessory, 4, 5, {0, 0, 0, 0, 1}}, {kAccessory6, 4, 5, {0, 0, 0, 0, 1}},
        {kGem, 5, 5, {0, 0, 0, 1, 0}},       {kGem, 5, 2, {1, 0, 0, 1, 0}},
        {kWeapon7, 1, 0, {1, 0, 0, 1, 0}},
    };
    uint64_t uid = 600;
    for (const PanelCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.item << " at " << c.level);
        ShowAll(screen);
        GCHero* hero = MakeHero(uid, kHero);
        // All types are put in slot 2, so the panel has to go by the item's own type and not by
        // the slot it is worn in.
        Wear(hero, 2, uid + 1000, c.item, static_cast<uint8_t>(c.level), c.type);
        M().SetSelectedEquipSlot(2);
        Handler().FillHeroDetailCustomEquip(root, uid++);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(Shown(screen, buttons[i]), c.buttons[i] == 1) << buttons[i];
        }
        EXPECT_TRUE(Shown(root, "select_item_icon"));
        EXPECT_EQ(Shown(root, "txt_main_option_item_accessory"), c.type == 4);
        EXPECT_EQ(Shown(root, "txt_main_option_item_gem"), c.type == 5);
        EXPECT_EQ(ShownChildren(root->FindNode("select_item_enchant", true)),
                  c.level >= 1 ? std::vector<std::string>{"enchant_+" + std::to_string(c.level)}
                               : std::vector<std::string>{});
    }
    // An empty selected slot hides the panel and the buttons.
    ShowAll(screen);
    // After nine cases uid is 609, a new hero who wears nothing, so the selected slot 3 is empty.
    MakeHero(uid, kHero);
    M().SetSelectedEquipSlot(3);
    Handler().FillHeroDetailCustomEquip(root, uid);
    for (const char* name : {"select_item_icon", "txt_name_item_type1_sel", "upgrade_edge_7"}) {
        EXPECT_FALSE(Shown(root, name)) << name;
    }
    for (const char* name : buttons) {
        EXPECT_FALSE(Shown(screen, name)) << name;
    }
}

TEST_F(CustomEquipTest, APanelLackingOneNodeIsLeftAsItIs) {
    StartDetail();
    uint64_t uid = 700;
    // Leaves out one panel node per round, taking the names from the handler's own list, so a node
    // added there is covered here as soon as CustomScreen has it too.
    for (const char* skip : Game::UIHandler::kSelectedItemPanelNodes) {
        SCOPED_TRACE(skip);
        NodeRef root = OpenCustom(skip);
        ASSERT_TRUE(root);
        NodeRef screen(root->GetParent().Get());
        ShowAll(screen);
        MakeHero(uid, kHero);
        Wear(GCHeroPool::GetInstance().Find(uid, true), 1, uid + 1000, kWeapon, 5);
        M().SetSelectedEquipSlot(1);
        Handler().FillHeroDetailCustomEquip(root, uid++);
        for (const char* name : Game::UIHandler::kSelectedItemPanelNodes) {
            if (std::string(name) != skip) {
                EXPECT_TRUE(Shown(root, name)) << name;
            }
        }
        // A complete panel would hide both of these: a grade 5 weapon at level 5 gets only upgrade
        // and the first relieve button. Still being shown, they prove that the fill gave up before
        // touching the buttons.
        EXPECT_TRUE(Shown(screen, "btn_weapon_enchant_type1"));
        EXPECT_TRUE(Shown(screen, "btn_itemrelieve2"));
        // Closes this round's layout before the next one is written to the same file and opened
        // under the same id.
        Game::Action::CloseUIFile(root);
    }
}

TEST_F(CustomEquipTest, AccessoryDescriptionsCarryTheirArenaBonus) {
    StartDetail();
    NodeRef root = OpenCustom();
    ASSERT_TRUE(root);
    struct Case {
        uint32_t item;
        int level;
        const char* text;
    };
    // The bonus grows with the level at a rate set by the grade: grade 4 gives 0.6 a level, so
    // level 3 reads 1.8 and level 5 reads 3 without decimals, and grade 6 gives 5 x 2 = 10. Grade
    // 3 still gets its line, with 0, while at level 0 the line is left out.
    const Case cases[] = {
        {kAccessory, 3, "Shines.\nPvP +1.8%"}, {kAccessory, 5, "Shines.\nPvP +3%"},
        {kAccessory6, 5, "Shines.\nPvP +10%"}, {kAccessory, 1, "Shines.\nPvP +0.6%"},
        {kAccessory3, 2, "Shines.\nPvP +0%"},  {kAccessory, 0, "Shines."},
    };
    uint64_t uid = 800;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        GCHero* hero = MakeHero(uid, kHero);
        Wear(hero, 3, uid + 1000, c.item, static_cast<uint8_t>(c.level), 4);
        M().SetSelectedEquipSlot(3);
        Handler().FillHeroDetailCustomEquip(root, uid++);
        EXPECT_EQ(NodeText(root, "txt_main_option_item_accessory"), c.text);
        EXPECT_TRUE(Shown(root, "txt_main_option_item_accessory"));
        auto* textbox = ViewAt<Game::UITextbox>(root, "txt_main_option_item_accessory");
        ASSERT_NE(textbox, nullptr);
        EXPECT_EQ(textbox->GetMaxLength(), 128);
        // The wrap width is kept in layout pixels: the fill's width over the pixels of one unit.
        const float wrap = textbox->GetWrapWidth();
        // With 1 set, the getter returns the layout pixels of one unit, the factor needed for the
        // expected value: 0.9 of the node's screen width times that factor. The fill's own width
        // has to be read before, as this overwrites it.
        textbox->SetWrapWidth(1.0f);
        EXPECT_FLOAT_EQ(wrap,
                        0.9f * root->FindNode("txt_main_option_item_accessory", true)->GetScreenRect().width *
                            textbox->GetWrapWidth());
    }
}

// The view type of the named node anywhere in the tree (empty: no view).
void Retype(ViewNode& tree, const std::string& name, const std::string& type) {
    // Goes on after a match, so each node of that name in the tree is changed. A name that is not
    // there changes nothing and reports nothing, and the test would then run on the usual layout.
    // It must be called before the tree is written.
    if (tree.name == name) {
        tree.type = type;
    }
    for (ViewNode& child : tree.children) {
        Retype(child, name, type);
    }
}

// Data and layout are broken in ways that leave the node or the item present but unusable. The
// fill must treat these as if they were not there and still do the rest, which the name, the
// second row and the other panel nodes show.
TEST_F(CustomEquipTest, ItemsWithoutTemplateAndViewsOfAnotherClassCountAsMissing) {
    StartDetail();
    GCHero* hero = MakeHero(1100, kHero);
    // StartDetail adds no template 5999. The item has level 3, which would light
    // "item_upgrade_1_4" if it counted, so the empty upgrade group below shows that it does not.
    Wear(hero, 1, 1101, 5999, 3);
    Wear(hero, 2, 1102, kArmour, 2, 3);
    Wear(hero, 3, 1103, kAccessory, 2, 4);
    // The plain popup: the item without template shows as an empty slot; a portrait node holding a textbox
    // and an icon node holding an image are skipped.
    ViewNode plainTree = PlainPopup();
    Retype(plainTree, "hero_detail", "Textbox");
    Retype(plainTree, "custom_equip_icon2_item", "ImageView");
    WriteViewTree("ui/hero_detail.vyu", plainTree);
    NodeRef plain = Game::Action::OpenUIFileById(kDetailUIId, false);
    ASSERT_TRUE(plain);
    // Hidden beforehand, because a skipped icon keeps its state. The item in slot 2 is valid, so
    // its grade group is still shown while the icon stays hidden.
    HideAll(plain->FindNode("custom_equip_icon2_item", true));
    Handler().FillHeroDetail(plain, 1100, 0, true);
    for (const char* name : {"custom_equip_icon1_item", "custom_equip_icon1_item_grade",
                             "custom_equip_icon1_enchant", "custom_equip_icon2_item"}) {
        EXPECT_FALSE(Shown(plain, name)) << name;
    }
    EXPECT_TRUE(ShownChildren(plain->FindNode("upgrade_edge_1", true)).empty());
    EXPECT_TRUE(Shown(plain, "custom_equip_icon2_item_grade"));
    EXPECT_EQ(NodeText(plain, "txt_hero_name"), "Sir Arin");

    // Custom equipment: the row and icon of that item hidden, and selected, its panel hidden.
    ViewNode customTree = CustomScreen();
    // An empty type leaves the node in the layout without a view, so a lookup by name succeeds and
    // only the one for the textbox fails.
    Retype(customTree, "txt_main_option_item_accessory", "");
    WriteViewTree("ui/custom_equip.vyu", customTree);
    NodeRef screen = Game::Action::OpenUIFileById(kCustomUIId, false);
    NodeRef root = screen->FindNode("custom_body", true);
    M().SetSelectedEquipSlot(1);
    Handler().FillHeroDetailCustomEquip(root, 1100);
    for (const char* name :
         {"custom_equip_icon1_item", "txt_name_item_type1", "custom_equip_icon1_item_grade",
          "custom_equip_icon1_enchant", "select_item_icon", "btn_weapon_enchant_type1"}) {
        EXPECT_FALSE(Shown(screen, name)) << name;
    }
    EXPECT_TRUE(Shown(root, "txt_name_item_type2"));
    // The accessory selected: a description node without a textbox is skipped, the rest of the panel shown.
    root->FindNode("txt_main_option_item_accessory", true)->SetText(U32("old"));
    // The second fill of the same screen, now with a valid accessory. It must bring back the panel
    // hidden for slot 1, apart from the description, which stays hidden and keeps its "old" text.
    M().SetSelectedEquipSlot(3);
    Handler().FillHeroDetailCustomEquip(root, 1100);
    EXPECT_FALSE(Shown(root, "txt_main_option_item_accessory"));
    EXPECT_EQ(NodeText(root, "txt_main_option_item_accessory"), "old");
    EXPECT_TRUE(Shown(root, "select_item_icon"));
    // The accessory has level 2, below 5, so the enchant button hidden by the fill before is shown
    // again.
    EXPECT_TRUE(Shown(screen, "btn_weapon_enchant_type1"));
}

} // namespace
