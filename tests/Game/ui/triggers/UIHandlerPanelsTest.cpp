// The item panel, the hero-book page, the equipment slots, the evolution popup, tooltip placement and the
// player-skill touch, the enchant screen's heroes and the logout answer, in a started game.
#include "Game/data/rules/GPGameRule.h"
#include "Game/data/records/GCStageTable.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/screens/UIHeroCardEnchantVerticalScrollView.h"
#include "Game/screens/UIHeroCardPortrait.h"
#include "Game/screens/UIHeroCardVerticalScrollView.h"
#include "Game/screens/UIHeroIcon.h"
#include "Game/screens/UIIcon.h"
#include "Game/screens/UIItemIcon.h"
#include "engine/ui/UITextbox.h"
#include "engine/ui/UITooltip.h"
#include "tests/Game/ui/triggers/DetailFixture.h"
#include "devworld/GameServerPeer.h"
#include "tests/support/NativeBridgeRecorder.h"

namespace {

using DetailTests::EnchantMarks;
using DetailTests::NodeRef;
using DetailTests::Stars;
using DetailTests::UpgradeMarks;
using DetailTests::ViewNode;

// Layout ids. StartPanels ties them to file paths with NameLayout, and Open later opens the layout
// by the id alone, so they must differ from one another and from 414 and 415, which StartPanels
// names as well.
constexpr uint32_t kItemUIId = 610;
constexpr uint32_t kListsUIId = 611;
constexpr uint32_t kBookUIId = 620;
constexpr uint32_t kSlotsUIId = 630;
constexpr uint32_t kEvolutionUIId = 640;
constexpr uint32_t kSkillsUIId = 650;
// Hero template ids. StartPanels makes kPhysical a grade 5 hero and kMagical a grade 4 one whose
// second skill id is 0.
constexpr uint32_t kPhysical = 1001;
constexpr uint32_t kMagical = 1002;

// Fixture for the tests below. A test first adds its own records, then calls StartPanels, then
// opens the layouts it needs, because the master data has to be complete before the game starts
// with it.
class PanelsTest : public DetailTests::DetailGame {
protected:
    // Writes one hero record into table 5 by byte offset. The tests read these values back: offset
    // 170 is the grade, 281 the model id and 269 the skill behind skill_icon_01. Exactly one of
    // 172 and 176 is non-zero, which makes the hero physical or magical. The default skill2 of 302
    // is an id for which StartPanels adds no skill, so the second skill icon must end up hidden.
    void AddHeroTemplate(uint32_t id, uint8_t grade, bool physical, uint32_t skill2 = 302) {
        m_master.Add(5)
            .U32(0, id)
            .Text(8, "Arin")
            .Text(88, "Sir")
            .I16(168, 2)
            .U8(170, grade)
            .U32(172, physical ? 10 : 0)
            .U32(176, physical ? 0 : 10)
            .Text(285, "A knight.")
            .U32(257, 303)
            .U32(269, 301)
            .U32(273, skill2)
            .I16(281, 7)
            .I16(283, 4);
    }
    // The icon number is the last two digits of the id, so 5602 gets icon 2. Items of one test
    // need different last digits if an icon check is to tell them apart.
    void AddItemTemplate(uint32_t id, int16_t type, uint8_t grade, uint32_t attack = 0, uint32_t defence = 0,
                         uint32_t maxHp = 0) {
        AddItem({.id = id,
                 .name = "Thing",
                 .grade = grade,
                 .type = type,
                 .attack = attack,
                 .defence = defence,
                 .maxHp = maxHp,
                 .icon = static_cast<int16_t>(id % 100)});
    }
    // Starts the game with the shared heroes, skills and texts. The records and text files are
    // written before StartWithData, the layout names are given after it. accessoryOpen is a string
    // because it goes straight into the settings text file.
    void StartPanels(const char* accessoryOpen = "1") {
        AddHeroTemplate(kPhysical, 5, true);
        AddHeroTemplate(kMagical, 4, false, 0);
        AddSkill(301, 9, "Strikes twice.");
        AddSkill(303, 11);
        AddSkill(741, 12, "Learned skill.");
        WriteTexts("ux/ui_text.txt", {{"inventory_numeric_up", "Up"}, {"inventory_numeric_down", "Down"}});
        WriteTexts("ux/setting.txt", {{"item_accessory_upgrade_open", accessoryOpen}});
        StartWithData();
        NameLayout(kItemUIId, "ui/item_info.vyu");
        NameLayout(kListsUIId, "ui/lists.vyu");
        NameLayout(kBookUIId, "ui/herobook.vyu");
        NameLayout(kSlotsUIId, "ui/slots.vyu");
        NameLayout(kEvolutionUIId, "ui/evolution.vyu");
        NameLayout(kSkillsUIId, "ui/skills.vyu");
        NameLayout(414, "ui/skill_ruby_learn.vyu");
        NameLayout(415, "ui/skill_learn.vyu");
        // The two learn popups are opened by the handler during a skill touch and not by Open, so
        // their files have to exist beforehand.
        WriteViewTree("ui/skill_ruby_learn.vyu", {.name = "ruby_learn"});
        WriteViewTree("ui/skill_learn.vyu", {.name = "learn"});
    }
    // Writes the tree to the file and then opens it by id. The file must be the path that
    // StartPanels named for this id, otherwise the tree just written is not the one opened.
    // Calling it again with the same pair replaces the file, so a test can open a variant of a
    // panel.
    NodeRef Open(uint32_t id, const std::string& file, const ViewNode& tree) {
        WriteViewTree(file, tree);
        return Game::Action::OpenUIFileById(id, false);
    }
    // The hero list and the enchant list, opened as one layout.
    NodeRef OpenLists() {
        // The handler takes the selected hero and the enchant materials from these two views, so
        // tests that depend on a hero open this layout first and then set the hero on the view
        // found by name.
        return Open(
            kListsUIId, "ui/lists.vyu",
            {.name = "lists",
             .children = {{.name = "hero_list", .type = Game::UIHeroCardVerticalScrollView::kLayoutTypeName},
                          {.name = "enchant_list",
                           .type = Game::UIHeroCardEnchantVerticalScrollView::kLayoutTypeName}}});
    }
    // Builds the nodes that FillItemInfo works on. Only icon_item needs a type, since a test casts
    // it to UIItemIcon. Passing false leaves out btn_item_upgrade to show that the fill copes with
    // a missing button.
    static ViewNode ItemPanel(bool withUpgradeButton = true) {
        ViewNode root{.name = "item_panel"};
        for (const char* name :
             {"txt_inven_item_name", "img_not_item_upgrade", "equip_fail", "txt_inven_item_grade",
              "txt_item_desc_accessory", "txt_item_desc_gem", "txt_item_desc_type1",
              "txt_item_desc_type1_num", "txt_item_desc_type1_num_small", "txt_item_desc_type1_num_compare",
              "txt_item_desc_type1_num_compare_gem", "txt_item_desc_type2", "txt_item_desc_type2_num",
              "img_item_new_badge", "btn_item_enchant", "btn_evolution_upgrade"}) {
            root.children.push_back({.name = name});
        }
        if (withUpgradeButton) {
            root.children.push_back({.name = "btn_item_upgrade"});
        }
        root.children.push_back({.name = "icon_item", .type = "Item Icon"});
        return root;
    }
};

// --- Item panel ---

struct LastUpgradeCase {
    int16_t type;
    uint8_t grade;
    int level;
    bool shown;
};

TEST_F(PanelsTest, TheLastUpgradeMarkByTypeGradeAndLevel) {
    // The rows expect the mark for types 1, 2 and 3 at grade 7 and for types 4 and 5 at grade 6,
    // once the level is 5 or more. One step less in grade or level, as in {1, 6, 5} or {1, 7, 4},
    // hides it. Types 8 and 9 are marked even at grade 1 and level 0.
    const LastUpgradeCase cases[] = {
        {4, 6, 5, true},  {4, 5, 5, false}, {4, 5, 4, false}, {1, 6, 5, false}, {1, 7, 5, true},
        {1, 7, 4, false}, {3, 7, 5, true},  {5, 6, 5, true},  {6, 6, 4, false}, {7, 5, 5, false},
        {8, 1, 0, true},  {9, 1, 0, true},  {2, 7, 6, true},
    };
    // Ids are handed out in row order, so the first row is item 5200 and the thirteenth 5212. The
    // checking loop must start from 5200 again and walk the rows in the same order.
    uint32_t id = 5200;
    for (const LastUpgradeCase& c : cases) {
        AddItemTemplate(id++, c.type, c.grade);
    }
    StartPanels("1");
    NodeRef panel = Open(kItemUIId, "ui/item_info.vyu", ItemPanel());
    id = 5200;
    for (const LastUpgradeCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.type << "/" << int(c.grade) << " at " << c.level);
        // Everything is made visible before the call, so a hidden node was hidden by this very
        // fill and nothing carries over from the row before.
        ShowAll(panel);
        // The third argument drives the new badge: 0 hides it here, and the next test passes 1 and
        // expects it to stay.
        Handler().FillItemInfo(panel, static_cast<int>(id++), 0, c.level);
        EXPECT_EQ(Shown(panel, "img_not_item_upgrade"), c.shown);
        EXPECT_FALSE(Shown(panel, "img_item_new_badge"));
    }
}

TEST_F(PanelsTest, AClosedAccessoryUpgradeMarksAccessoriesAtTheirTop) {
    AddItemTemplate(5300, 4, 5);
    AddItemTemplate(5301, 1, 5);
    StartPanels("0");
    NodeRef panel = Open(kItemUIId, "ui/item_info.vyu", ItemPanel());
    // With the setting at "0" a type 4 item of grade 5 is already marked at level 5, where the
    // test above, with "1", expects no mark for the same type, grade and level. Level 4 is still
    // unmarked, and the type 1 item shows that the setting does not touch weapons.
    const std::tuple<uint32_t, int, bool> cases[] = {{5300, 5, true}, {5300, 4, false}, {5301, 5, false}};
    for (const auto& [id, level, shown] : cases) {
        ShowAll(panel);
        Handler().FillItemInfo(panel, static_cast<int>(id), 1, level);
        EXPECT_EQ(Shown(panel, "img_not_item_upgrade"), shown) << id << " at " << level;
        EXPECT_TRUE(Shown(panel, "img_item_new_badge"));
    }
}

// One comparison: the panel shows panelItem while a new hero of heroTemplate wears the listed
// items and selectedSlot is the chosen equipment slot.
struct CompareCase {
    const char* what;
    uint32_t panelItem;
    int selectedSlot;
    uint32_t heroTemplate;
    std::vector<std::pair<int, uint32_t>> worn; // slot, item template
    // Also tells the loop whether the item is a gem, because gems write their difference to a node
    // of their own.
    const char* compareNode;
    const char* text; // null: hidden
};

TEST_F(PanelsTest, TheComparisonWithTheWornItem) {
    // Types 1 and 2 are weapons, 3 is armour, 5 and 6 are gems. The one non-zero value of an item
    // is what gets compared: attack for weapons and type 5, defence for armour, maximum HP for
    // type 6.
    AddItemTemplate(5401, 1, 3, 120);
    AddItemTemplate(5402, 1, 3, 100);
    AddItemTemplate(5403, 1, 3, 150);
    AddItemTemplate(5404, 1, 3, 120);
    AddItemTemplate(5405, 3, 3, 0, 50);
    AddItemTemplate(5406, 5, 3, 30);
    AddItemTemplate(5407, 6, 3, 0, 0, 40);
    AddItemTemplate(5408, 5, 3, 10);
    AddItemTemplate(5409, 2, 3, 80);
    AddItemTemplate(5410, 3, 3, 0, 70);
    StartPanels();
    NodeRef lists = OpenLists();
    auto* list = ViewAt<Game::UIHeroCardVerticalScrollView>(lists, "hero_list");
    ASSERT_NE(list, nullptr);
    NodeRef panel = Open(kItemUIId, "ui/item_info.vyu", ItemPanel());
    const char* weapon = "txt_item_desc_type1_num_compare";
    const char* gem = "txt_item_desc_type1_num_compare_gem";
    // The text is the panel item's value minus the worn one's: 120 against 100 gives Up20, 120
    // against 150 gives Down30, and equal values hide the node. An empty slot 4 or 5 falls back to
    // slot 1 or 2, but a worn slot 4 wins: 120 against its 100 is Up20, while slot 1 would have
    // given Down30. With nothing worn the whole value counts, provided the hero can wear the item
    // and a matching slot is selected. Different types are not compared.
    const std::vector<CompareCase> cases = {
        {"weapon above", 5401, 1, kPhysical, {{1, 5402}}, weapon, "Up20"},
        {"weapon below", 5401, 1, kPhysical, {{1, 5403}}, weapon, "Down30"},
        {"weapon equal", 5401, 1, kPhysical, {{1, 5404}}, weapon, nullptr},
        {"slot 4 empty falls back to 1", 5401, 4, kPhysical, {{1, 5402}}, weapon, "Up20"},
        {"slot 4 worn", 5401, 4, kPhysical, {{1, 5403}, {4, 5402}}, weapon, "Up20"},
        {"weapon, armour slot selected", 5401, 2, kPhysical, {{1, 5402}}, weapon, nullptr},
        {"weapon, nothing worn, fits", 5401, 1, kPhysical, {}, weapon, "Up120"},
        {"magic weapon, nothing worn, physical hero", 5409, 1, kPhysical, {}, weapon, nullptr},
        {"magic weapon, nothing worn, magic hero", 5409, 1, kMagical, {}, weapon, "Up80"},
        {"weapon against a magic weapon", 5401, 1, kPhysical, {{1, 5409}}, weapon, nullptr},
        {"armour, slot 1 selected", 5405, 1, kPhysical, {{2, 5410}}, weapon, nullptr},
        {"armour against armour", 5405, 5, kPhysical, {{2, 5410}}, weapon, "Down20"},
        {"armour, nothing worn", 5405, 2, kPhysical, {}, weapon, "Up50"},
        {"gem against another gem type", 5406, 6, kPhysical, {{6, 5407}}, gem, nullptr},
        {"gem against the same type", 5406, 6, kPhysical, {{6, 5408}}, gem, "Up20"},
        {"gem, nothing worn", 5407, 6, kPhysical, {}, gem, "Up40"},
        {"gem, slot 1 selected", 5406, 1, kPhysical, {}, gem, nullptr},
    };
    // A new uid per row gives a new hero, so items worn in an earlier row cannot affect a later
    // one.
    uint64_t uid = 900;
    for (const CompareCase& c : cases) {
        SCOPED_TRACE(c.what);
        GCHero* hero = MakeHero(uid, c.heroTemplate);
        for (const auto& [slot, item] : c.worn) {
            // The worn item takes its type from its template, so the two cannot disagree. The
            // result is used without a null check, which means an id listed under worn must have
            // been added at the top of the test.
            const int16_t type = GPMDBManager::GetInstance().FindItemTemplate(item)->GetItemType();
            // Item uids are the hero's uid times ten plus the slot: hero 904 with slots 1 and 4
            // gets 9041 and 9044. They stay unique as long as slots have one digit.
            Wear(hero, slot, uid * 10 + static_cast<uint64_t>(slot), item, 0, type);
        }
        // FillItemInfo is not given a hero or a slot. It depends on the list's selection and the
        // selected equipment slot, so both are set before the call.
        list->SetSelectedHero(hero, 0);
        M().SetSelectedEquipSlot(c.selectedSlot);
        ShowAll(panel);
        Handler().FillItemInfo(panel, static_cast<int>(c.panelItem), 0, 0);
        // A null text means the node must be hidden. Its text is then not looked at, since a
        // hidden node may still hold an older one.
        EXPECT_EQ(Shown(panel, c.compareNode), c.text != nullptr);
        if (c.text != nullptr) {
            EXPECT_EQ(NodeText(panel, c.compareNode), c.text);
        }
        const bool isGem = std::string(c.compareNode) == gem;
        // Weapons and armour keep the first description line, gems must hide it.
        EXPECT_EQ(Shown(panel, "txt_item_desc_type1"), !isGem);
        ++uid;
    }
    // Without a selected hero: no comparison, no cannot-wear mark.
    list->SetSelectedHero(nullptr, 0);
    ShowAll(panel);
    Handler().FillItemInfo(panel, 5409, 0, 0);
    EXPECT_FALSE(Shown(panel, weapon));
    EXPECT_FALSE(Shown(panel, "equip_fail"));
}

TEST_F(PanelsTest, CannotWearMarkIconTextsAndButtons) {
    // Grade decides which button appears at level 5: 5501 has grade 6 and 5502 grade 5. Item 5503
    // has type 8, which is no equipment for the physical hero it is tried on.
    AddItemTemplate(5501, 1, 6, 10);
    AddItemTemplate(5502, 2, 5, 10);
    AddItemTemplate(5503, 8, 1);
    AddItemTemplate(5504, 4, 5, 10);
    StartPanels();
    NodeRef lists = OpenLists();
    auto* list = ViewAt<Game::UIHeroCardVerticalScrollView>(lists, "hero_list");
    GCHero* physical = MakeHero(950, kPhysical);
    GCHero* magical = MakeHero(951, kMagical);
    NodeRef panel = Open(kItemUIId, "ui/item_info.vyu", ItemPanel());
    struct Case {
        GCHero* hero;
        uint32_t item;
        int level;
        bool fail;
        std::vector<int> buttons; // enchant, upgrade, evolution
    };
    // One button is expected per row. Below level 5 it is enchant. At level 5 the grade 5 item
    // offers upgrade and the grade 6 item evolution. The mark follows the hero: the type 1 item
    // fails for the magical hero, the type 2 item for the physical one.
    const Case cases[] = {
        {physical, 5501, 4, false, {1, 0, 0}}, {physical, 5501, 5, false, {0, 0, 1}},
        {magical, 5501, 0, true, {1, 0, 0}},   {physical, 5502, 5, true, {0, 1, 0}},
        {magical, 5502, 5, false, {0, 1, 0}},  {physical, 5503, 0, true, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.item << " at " << c.level);
        list->SetSelectedHero(c.hero, 0);
        ShowAll(panel);
        Handler().FillItemInfo(panel, static_cast<int>(c.item), 0, c.level);
        EXPECT_EQ(Shown(panel, "equip_fail"), c.fail);
        EXPECT_EQ(Shown(panel, "btn_item_enchant"), c.buttons[0] == 1);
        EXPECT_EQ(Shown(panel, "btn_item_upgrade"), c.buttons[1] == 1);
        EXPECT_EQ(Shown(panel, "btn_evolution_upgrade"), c.buttons[2] == 1);
        auto* icon = ViewAt<Game::UIItemIcon>(panel, "icon_item");
        // The icon is dereferenced in the following checks, so a missing or wrongly typed node has
        // to end the test here.
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->GetIcon(), static_cast<int>(c.item % 100));
        EXPECT_EQ(icon->GetEnchantLevel(), c.level);
        EXPECT_EQ(icon->GetItemType(), GPMDBManager::GetInstance().FindItemTemplate(c.item)->GetItemType());
        EXPECT_EQ(NodeText(panel, "txt_inven_item_grade"),
                  std::to_string(GPMDBManager::GetInstance().FindItemTemplate(c.item)->GetGrade()));
        // The expected name comes from the game's own display name function, which keeps the check
        // independent of how a name is put together. Only the suffix is spelled out: level 4 adds
        // " +4", level 0 adds nothing.
        const std::string name =
            Utf8(M().GetItemDisplayName(GPMDBManager::GetInstance().FindItemTemplate(c.item), true));
        EXPECT_EQ(NodeText(panel, "txt_inven_item_name"),
                  c.level > 0 ? name + " +" + std::to_string(c.level) : name);
    }
    // An accessory's value sits in the small number; an unknown template leaves the panel untouched.
    ShowAll(panel);
    Handler().FillItemInfo(panel, 5504, 0, 2);
    EXPECT_FALSE(Shown(panel, "txt_item_desc_type1_num"));
    EXPECT_TRUE(Shown(panel, "txt_item_desc_type1_num_small"));
    // No item 5999 was added, so a name that still reads "old" shows that the fill stopped before
    // writing any text.
    panel->FindNode("txt_inven_item_name", true)->SetText(U32("old"));
    Handler().FillItemInfo(panel, 5999, 0, 2);
    EXPECT_EQ(NodeText(panel, "txt_inven_item_name"), "old");
    // Without the upgrade button the other two are still set.
    NodeRef lacking = Open(kItemUIId, "ui/item_info.vyu", ItemPanel(false));
    ShowAll(lacking);
    Handler().FillItemInfo(lacking, 5501, 0, 5);
    EXPECT_FALSE(Shown(lacking, "btn_item_enchant"));
    EXPECT_TRUE(Shown(lacking, "btn_evolution_upgrade"));
}

// --- Hero book page ---

ViewNode HeroBookPage() {
    // Builds a page with the nodes that the hero-book fill looks up by name. Icons, portraits and
    // text boxes carry a type because the fill or the test uses them as that view.
    ViewNode page{.name = "herobook"};
    ViewNode background{.name = "herobook_bg"};
    // Numbers below 10 are padded to two digits, giving ui_herobook_07 but ui_herobook_21.
    for (int n = 1; n <= 21; ++n) {
        background.children.push_back(
            {.name = std::string("ui_herobook_") + (n < 10 ? "0" : "") + std::to_string(n)});
    }
    page.children.push_back(background);
    for (const char* name : {"txt_hero_name", "txt_hero_job", "job_icon", "txt_hero_explain", "txt_attack",
                             "txt_magic", "txt_hero_name_and_enchant", "num_enchant"}) {
        page.children.push_back({.name = name});
    }
    for (const char* name : {"skill_icon_01", "skill_icon_02", "skill_icon_03"}) {
        page.children.push_back({.name = name, .type = "Icon"});
    }
    for (const char* name : {"hero_portrait", "hero_card"}) {
        page.children.push_back({.name = name, .type = "Hero Card Portrait"});
    }
    for (const char* name : {"num_lvl", "num_hp", "num_attack", "num_dfs", "num_attackspeed"}) {
        page.children.push_back({.name = name, .type = "Textbox"});
    }
    page.children.push_back(Stars("grp_grade", 6));
    return page;
}

TEST_F(PanelsTest, TheHeroBookPageShowsAreaSkillsModelsAndNumbers) {
    // The costume adds 5 HP, 7 attack, 3 defence and 2 attack speed. The four values differ, so a
    // bonus added to the wrong number would show in the checks on the hero record.
    AddCostume(910, 5, 0, 7, 3, 2);
    StartPanels();
    GCStageTable& stages = GCStageTable::GetInstance();
    // kPhysical stands in areas 2 and 6 and kMagical in area 20. Pictures are numbered from 1, so
    // area 6 is ui_herobook_07 and area 20 is ui_herobook_21. For kPhysical the test expects
    // picture 07 together with 21, and no picture for area 2.
    ASSERT_TRUE(stages.SetStage(2, 4, kPhysical, 0, 0, 0));
    ASSERT_TRUE(stages.SetStage(6, 0, kPhysical, 0, 0, 0));
    ASSERT_TRUE(stages.SetStage(20, 1, kMagical, 0, 0, 0));
    NodeRef page = Open(kBookUIId, "ui/herobook.vyu", HeroBookPage());
    ASSERT_TRUE(page);
    NodeRef background = page->FindNode("herobook_bg", true);

    Handler().heroBookLevel = 34;
    Handler().heroBookEnchant = 2;
    // A level of -1 stands for heroBookLevel, hence the 34 checked below, while the later calls
    // pass 30 and show 30. The argument after it is a bit mask of what to skip.
    Handler().FillHeroBookPage(page, kPhysical, -1, 0, nullptr);
    EXPECT_EQ(ShownChildren(background), (std::vector<std::string>{"ui_herobook_07", "ui_herobook_21"}));
    EXPECT_EQ(NodeText(page, "txt_hero_name"), "Sir Arin");
    EXPECT_EQ(NodeText(page, "txt_hero_explain"), "A knight.");
    EXPECT_EQ(ViewAt<Game::UIIcon>(page, "skill_icon_01")->GetIcon(), 9);
    // The second skill id is 302, which has no skill record: the icon is set to 0 and also hidden.
    EXPECT_EQ(ViewAt<Game::UIIcon>(page, "skill_icon_02")->GetIcon(), 0);
    EXPECT_FALSE(Shown(page, "skill_icon_02"));
    EXPECT_TRUE(Shown(page, "skill_icon_03"));
    EXPECT_TRUE(Shown(page, "txt_attack"));
    EXPECT_FALSE(Shown(page, "txt_magic"));
    EXPECT_EQ(ShownChildren(page->FindNode("grp_grade", true)),
              std::vector<std::string>{"img_grade_star_05"});
    // The temporary hero at the hero book's level and enchant.
    EXPECT_EQ(NodeText(page, "num_lvl"), "34");
    EXPECT_EQ(NodeText(page, "num_enchant"), "+2");
    EXPECT_EQ(NodeText(page, "txt_hero_name_and_enchant"), "Sir Arin +2");
    for (const char* name : {"hero_portrait", "hero_card"}) {
        auto* portrait = ViewAt<Game::UIHeroCardPortrait>(page, name);
        // The reset count tells how often the model was set up. It is the measure for the skip
        // bit: 1 after this call, still 1 when bit 0 is set, 2 after the call with bit 1 alone.
        EXPECT_EQ(portrait->GetCharacterResetCount(), 1) << name;
        EXPECT_EQ(portrait->GetModelId(), 7);
        EXPECT_EQ(portrait->GetCostumeId(), 0);
    }
    // Skip bit 0 set: the models stay; bit 1 alone does not skip.
    Handler().FillHeroBookPage(page, kPhysical, 30, 1, nullptr);
    EXPECT_EQ(ViewAt<Game::UIHeroCardPortrait>(page, "hero_card")->GetCharacterResetCount(), 1);
    // Skipping the models does not skip the numbers: the level has moved from 34 to 30.
    EXPECT_EQ(NodeText(page, "num_lvl"), "30");
    Handler().FillHeroBookPage(page, kPhysical, 30, 2, nullptr);
    EXPECT_EQ(ViewAt<Game::UIHeroCardPortrait>(page, "hero_card")->GetCharacterResetCount(), 2);

    // A hero record with its costume, enchant 0: no " +0" in the name, "+0" in the number.
    GCHero* hero = MakeHero(960, kMagical, 12);
    hero->SetCostumeID(910);
    Handler().FillHeroBookPageFromHero(page, hero, 0);
    EXPECT_EQ(ShownChildren(background), std::vector<std::string>{"ui_herobook_21"});
    EXPECT_EQ(NodeText(page, "txt_hero_name_and_enchant"), "Sir Arin");
    EXPECT_EQ(NodeText(page, "num_enchant"), "+0");
    EXPECT_EQ(NodeText(page, "num_lvl"), "12");
    // The page adds the costume's bonus to what the hero's getters return, so the expected numbers
    // are built from the getter plus the value given to AddCostume.
    EXPECT_EQ(NodeText(page, "num_attack"), std::to_string(hero->GetAttack() + 7));
    EXPECT_EQ(NodeText(page, "num_hp"), std::to_string(hero->GetMaxHP() + 5));
    EXPECT_EQ(NodeText(page, "num_dfs"), std::to_string(hero->GetDefence() + 3));
    EXPECT_EQ(NodeText(page, "num_attackspeed"), std::to_string(hero->GetAttackSpeed() + 2));
    EXPECT_FALSE(Shown(page, "txt_attack"));
    EXPECT_TRUE(Shown(page, "txt_magic"));
    EXPECT_FALSE(Shown(page, "skill_icon_02"));
    EXPECT_EQ(ViewAt<Game::UIHeroCardPortrait>(page, "hero_card")->GetCostumeId(), 910);

    // A hero in no stage leaves the background; an unknown template leaves the page.
    ShowAll(background);
    // kPhysical was placed in two areas above. Emptying the table puts it in no stage, and as all
    // pictures were just made visible, finding all 21 still shown proves that the fill left them
    // alone.
    stages.Reset();
    page->FindNode("txt_hero_name", true)->SetText(U32("old"));
    Handler().FillHeroBookPage(page, 4242, 30, 0, nullptr);
    EXPECT_EQ(NodeText(page, "txt_hero_name"), "old");
    Handler().FillHeroBookPage(page, kPhysical, 30, 0, nullptr);
    EXPECT_EQ(ShownChildren(background).size(), 21u);
}

// --- Equipment slots ---

TEST_F(PanelsTest, EquipmentSlotsShowIconGradeEnchantAndEdge) {
    AddItemTemplate(5601, 1, 4);
    AddItemTemplate(5602, 3, 7);
    StartPanels();
    ViewNode tree{.name = "slots"};
    // The order matters: slot numbers start at 1 and the test takes bases[slot - 1], so slot 4 is
    // item_w2.
    const char* bases[] = {"item_w1", "item_ar1", "item_a1", "item_w2", "item_ar2", "item_a2"};
    for (const char* base : bases) {
        tree.children.push_back({.name = base, .type = "Icon"});
        tree.children.push_back(Stars(std::string(base) + "_grade"));
        tree.children.push_back(EnchantMarks(std::string(base) + "_enchant"));
        // item_a2 gets no edge node, so the slot 6 row also covers a fill in which that node
        // cannot be found.
        if (std::string(base) != "item_a2") {
            tree.children.push_back(UpgradeMarks(std::string(base) + "_edge"));
        }
    }
    NodeRef panel = Open(kSlotsUIId, "ui/slots.vyu", tree);
    struct Case {
        int slot;
        uint32_t item;
        int level;
        int icon;
        std::vector<std::string> stars;
        std::vector<std::string> marks;
        std::vector<std::string> edge;
    };
    // Level 3 expects the shared edge item_upgrade_1_4, level 5 its own item_upgrade_5, and level
    // 0 no edge. Item 7777 has no template, so its slot is emptied: icon 0, no stars, no marks.
    const Case cases[] = {
        {1, 5601, 3, 1, {"img_grade_star_04"}, {"enchant_+3"}, {"item_upgrade_1_4"}},
        {2, 5602, 5, 2, {"img_grade_star_07"}, {"enchant_+5"}, {"item_upgrade_5"}},
        {3, 7777, 0, 0, {}, {}, {}},
        {4, 5601, 0, 1, {"img_grade_star_04"}, {}, {}},
        {6, 5602, 2, 2, {"img_grade_star_07"}, {"enchant_+2"}, {}},
    };
    for (const Case& c : cases) {
        const std::string base = bases[c.slot - 1];
        SCOPED_TRACE(base);
        ShowAll(panel);
        Game::UIHandler::FillEquipSlot(panel, c.item, c.slot, c.level);
        auto* icon = ViewAt<Game::UIIcon>(panel, base);
        EXPECT_EQ(icon->GetIcon(), c.icon);
        // rfind with position 0 matches only at the start of the string, so this checks the prefix
        // without depending on the rest of the sheet name.
        EXPECT_EQ(icon->GetSheetPrefix().rfind("ux/ux_icon_item_", 0), 0u);
        EXPECT_EQ(Shown(panel, base + "_grade"), !c.stars.empty());
        EXPECT_EQ(ShownChildren(panel->FindNode(base + "_grade", true)), c.stars);
        EXPECT_EQ(Shown(panel, base + "_enchant"), !c.marks.empty());
        // At enchant level 0 only the hidden group matters; the marks inside it may keep whatever
        // state they had.
        if (!c.marks.empty()) {
            EXPECT_EQ(ShownChildren(panel->FindNode(base + "_enchant", true)), c.marks);
        }
        if (c.slot != 6) {
            EXPECT_EQ(ShownChildren(panel->FindNode(base + "_edge", true)), c.edge);
            // The edge group itself stays visible even when none of its children is, unlike the
            // grade and enchant groups, which are hidden when empty.
            EXPECT_TRUE(Shown(panel, base + "_edge"));
        }
    }
}

// --- Evolution popup ---

TEST_F(PanelsTest, TheEvolutionPopupShowsFormsAndUpgradeSources) {
    // Line of 2001: forms 2001, 2003 (no template), 2002. Line of 2002: forms 2002, 2001, none.
    m_master.Add(5).U32(0, 2001).Text(8, "Pup").U8(170, 3).I16(281, 31).I16(283, 41);
    m_master.Add(5).U32(0, 2002).Text(8, "Wolf").U8(170, 4).I16(281, 32).I16(283, 42);
    // In table 6 offset 8 holds the hero the line belongs to, and offsets 12, 16 and 20 hold its
    // three forms, with 0 for none.
    m_master.Add(6).U32(0, 9).U32(4, 1).U32(8, 2001).U32(12, 2001).U32(16, 2003).U32(20, 2002);
    m_master.Add(6).U32(0, 9).U32(4, 2).U32(8, 2002).U32(12, 2002).U32(16, 2001).U32(20, 0);
    // Upgrade records exist for 2001 and 2003 but not for 2002. Together with the templates, which
    // exist for 2001 and 2002, this gives a source with both, one with a record only and one with
    // a template only.
    m_master.Add(4).U32(4, 2001);
    m_master.Add(4).U32(4, 2003);
    StartPanels();
    ViewNode tree{.name = "evolution"};
    for (int form = 1; form <= 3; ++form) {
        const std::string n = "0" + std::to_string(form);
        tree.children.push_back({.name = "txt_hero_" + n});
        tree.children.push_back(Stars("hero_" + n + "_grade", 6));
        tree.children.push_back({.name = "hero_" + n, .type = "Hero Card Portrait"});
    }
    tree.children.push_back(
        {.name = "upgrade_source_01", .type = "Hero Icon", .children = {{.name = "leadermark"}}});
    tree.children.push_back(
        {.name = "upgrade_source_02", .type = "Hero Icon", .children = {{.name = "leadermark"}}});
    NodeRef popup = Open(kEvolutionUIId, "ui/evolution.vyu", tree);
    auto* source1 = ViewAt<Game::UIHeroIcon>(popup, "upgrade_source_01");
    auto* source2 = ViewAt<Game::UIHeroIcon>(popup, "upgrade_source_02");
    ASSERT_TRUE(source1 && source2);
    // The icons start with values the fill has to deal with. Afterwards level 9 and enchant 3 must
    // be 0, while icon 55 and grade 2 show whether a source was written or kept.
    for (auto* icon : {source1, source2}) {
        icon->SetIcon(55);
        icon->SetGrade(2);
        icon->SetLevel(9);
        icon->SetEnchantLevel(3);
        icon->ShowLeaderMark(true);
    }
    for (const char* source : {"upgrade_source_01", "upgrade_source_02"}) {
        // Makes sure the leader mark is visible now, since otherwise the later check that it is
        // hidden would prove nothing.
        ASSERT_TRUE(ShownIn(popup->FindNode(source, true), "leadermark")) << source;
    }
    popup->FindNode("txt_hero_02", true)->SetText(U32("old"));

    Handler().FillHeroEvolutionInfo(popup, 2001);
    EXPECT_EQ(NodeText(popup, "txt_hero_01"),
              Utf8(M().GetHeroDisplayName(GPMDBManager::GetInstance().FindHeroTemplate(2001), true)));
    EXPECT_EQ(NodeText(popup, "txt_hero_02"), "old");
    EXPECT_EQ(ShownChildren(popup->FindNode("hero_01_grade", true)),
              std::vector<std::string>{"img_grade_star_03"});
    EXPECT_EQ(ShownChildren(popup->FindNode("hero_03_grade", true)),
              std::vector<std::string>{"img_grade_star_04"});
    // Form 2 is 2003, which has no template, so its six stars remain as they were built, its name
    // stays "old" and its model is never reset.
    EXPECT_EQ(ShownChildren(popup->FindNode("hero_02_grade", true)).size(), 6u);
    auto* model3 = ViewAt<Game::UIHeroCardPortrait>(popup, "hero_03");
    EXPECT_EQ(model3->GetHeroId(), 2002);
    EXPECT_EQ(model3->GetModelId(), 32);
    EXPECT_EQ(model3->GetModelValue(), 9);
    EXPECT_EQ(model3->GetCharacterResetCount(), 1);
    EXPECT_EQ(ViewAt<Game::UIHeroCardPortrait>(popup, "hero_02")->GetCharacterResetCount(), 0);
    // Source of form 1 with a template; source of form 2 without one keeps icon and grade.
    EXPECT_EQ(source1->GetIcon(), 41);
    EXPECT_EQ(source1->GetGrade(), 3);
    EXPECT_EQ(source2->GetIcon(), 55);
    EXPECT_EQ(source2->GetGrade(), 2);
    for (auto* icon : {source1, source2}) {
        EXPECT_EQ(icon->GetLevel(), 0);
        EXPECT_EQ(icon->GetEnchantLevel(), 0);
        EXPECT_TRUE(icon->ShowsSkillInfoOnTouch());
    }
    for (const char* source : {"upgrade_source_01", "upgrade_source_02"}) {
        EXPECT_FALSE(ShownIn(popup->FindNode(source, true), "leadermark")) << source;
    }
    // The ids are set from the forms even where no template exists, as 2003 shows.
    EXPECT_EQ(source1->heroTemplateId, 2001u);
    EXPECT_EQ(source2->heroTemplateId, 2003u);

    // Line of 2002: form 1 has no upgrade record and is cleared; its id and touch stay.
    source1->heroTemplateId = 77;
    Handler().FillHeroEvolutionInfo(popup, 2002);
    EXPECT_EQ(source1->GetIcon(), 0);
    EXPECT_EQ(source1->GetGrade(), 0);
    EXPECT_EQ(source1->heroTemplateId, 77u);
    EXPECT_EQ(source2->heroTemplateId, 2001u);
    // Form 3 of this line is 0, so the grade 4 star left by the first call must still be there.
    EXPECT_EQ(ShownChildren(popup->FindNode("hero_03_grade", true)),
              std::vector<std::string>{"img_grade_star_04"});
}

// --- Tooltips and the player-skill touch ---

TEST_F(PanelsTest, TooltipsArePlacedBesideTheirAnchorsInsideTheScreen) {
    // This test needs no panels, only a fixed screen size: 960 by 640 gives the aspect of 1.5 on
    // which the expected positions rest.
    m_master.Write(m_dir.File("res/master.mdb"));
    StartGame(960, 640);
    ASSERT_FLOAT_EQ(M().GetViewAspect(), 1.5f);
    NodeRef anchor;
    anchor.Create()->SetName("anchor");
    NodeRef tooltip;
    tooltip.Create()->SetName("tooltip");
    struct XCase {
        float ax, aw, width, content;
        int forceRight;
        float x;
    };
    // On the right, x is the anchor's right edge minus half the tooltip's width: 2 + 1 - 1.5 =
    // 1.5. With force 0 the anchor at 2 sends the tooltip left to -1.5, and those at 0 and -2 send
    // it right. Force 1 keeps it right and force 2 gives the left position. At -4.5 the right side
    // would be -4 - 1.5 = -5.5, which is pulled back to -4.6875.
    const XCase xs[] = {
        {2, 1, 3, 2, 0, -1.5f},  {2, 1, 3, 2, 1, 1.5f},   {2, 1, 3, 2, 2, -1.5f},
        {0, 1, 3, 2, 0, -0.5f},  {-2, 1, 3, 2, 0, -2.5f}, {-4.5f, 0.5f, 3, 2, 0, -4.6875f},
        {-2, 1, 6, 2, 1, -4.0f},
    };
    for (const XCase& c : xs) {
        anchor->SetRect(Game::UIRect(c.ax, 0.5f, c.aw, 1));
        tooltip->SetRect(Game::UIRect(9, 0.25f, c.width, 2));
        Game::UIHandler::PlaceTooltipX(anchor, tooltip, false, c.forceRight, c.content);
        EXPECT_FLOAT_EQ(tooltip->GetRect().x, c.x) << c.ax << " force " << c.forceRight;
        // Only x may change; y and width must come out as they went in.
        EXPECT_FLOAT_EQ(tooltip->GetRect().y, 0.25f);
        EXPECT_FLOAT_EQ(tooltip->GetRect().width, c.width);
    }
    struct YCase {
        float ay, content, y;
    };
    // The tooltip takes the anchor's y while its content fits. At -2 a content height of 1.0 stays
    // at -2, but 1.5 is moved by 0.6 to -1.4. At 1 a height of 4.0 stays, and 4.125 is moved to
    // 1.61875.
    const YCase ys[] = {{-2, 1.5f, -1.4f}, {-2, 1.0f, -2}, {1, 4.125f, 1.61875f}, {1, 4.0f, 1}};
    for (const YCase& c : ys) {
        anchor->SetRect(Game::UIRect(0, c.ay, 1, 1));
        tooltip->SetRect(Game::UIRect(0.75f, 9, 2, 2));
        Game::UIHandler::PlaceTooltipY(anchor, tooltip, false, false, c.content);
        EXPECT_NEAR(tooltip->GetRect().y, c.y, 1e-5f) << c.ay << " " << c.content;
        EXPECT_FLOAT_EQ(tooltip->GetRect().x, 0.75f);
    }
    // An empty anchor or tooltip: nothing.
    tooltip->SetRect(Game::UIRect(3, 3, 2, 2));
    Game::UIHandler::PlaceTooltipX(NodeRef(), tooltip, false, 0, 1);
    Game::UIHandler::PlaceTooltipY(NodeRef(), tooltip, false, false, 1);
    Game::UIHandler::PlaceTooltipX(anchor, NodeRef(), false, 0, 1);
    EXPECT_FLOAT_EQ(tooltip->GetRect().x, 3);
    EXPECT_FLOAT_EQ(tooltip->GetRect().y, 3);
}

TEST_F(PanelsTest, APlayerSkillButtonOpensALearnPopupOrTheChosenSkillsTooltip) {
    StartPanels();
    // player_skill_3 > (a 65-byte name that would read as button 5) > slot > button, beside the tooltip.
    const std::string longName = "player_skill_5" + std::string(51, 'x');
    ASSERT_EQ(longName.size(), 65u);
    ViewNode tree{.name = "skills"};
    for (const char* row : {"player_skill_3", "player_skill_13", "player_skill_25", "player_skill_0"}) {
        tree.children.push_back(
            {.name = row,
             .children = {{.name = longName,
                           .children = {{.name = "slot", .children = {{.name = "btn_player_skill"}}}}}}});
    }
    tree.children.push_back({.name = "player_skill_tooltip", .type = "Tooltip", .hidden = true});
    NodeRef root = Open(kSkillsUIId, "ui/skills.vyu", tree);
    ASSERT_TRUE(root);
    // The button has the same name in all rows, so the search begins at the row.
    auto button = [&](const char* row) {
        return root->FindNode(row, true)->FindNode("btn_player_skill", true);
    };
    M().UpdatePlayerSkillView(0);
    ASSERT_EQ(M().GetSkillTreePage(), 0);

    struct Case {
        const char* row;
        int accountLevel;
        uint32_t chosenInRow; // 0: none
        int chosenRow;
        const char* opened; // the learn popup opened; null: none
        int tier;
        int skill;
    };
    // Below the tier's account level the ruby popup opens, from it on the plain one: tier 1
    // changes between 14 and 15, tier 7 between 44 and 45. Having chosen 742, the other skill of
    // the row, does not stop 741 from opening the popup. Numbers 25 and 0 match no button and open
    // nothing.
    const Case cases[] = {
        {"player_skill_3", 14, 0, 1, "ui/skill_ruby_learn.vyu", 1, 741},
        {"player_skill_3", 15, 0, 1, "ui/skill_learn.vyu", 1, 741},
        {"player_skill_3", 50, 742, 1, "ui/skill_learn.vyu", 1, 741},
        {"player_skill_13", 45, 0, 7, "ui/skill_learn.vyu", 7, 739},
        {"player_skill_13", 44, 0, 7, "ui/skill_ruby_learn.vyu", 7, 739},
        {"player_skill_25", 50, 0, 0, nullptr, 0, 0},
        {"player_skill_0", 50, 0, 0, nullptr, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.row << " at " << c.accountLevel);
        User().SetLevel(static_cast<int16_t>(c.accountLevel));
        // All 14 rows of the preset are rewritten, which clears a choice made by the previous
        // case.
        for (int row = 0; row < 14; ++row) {
            User().SetPlayerSkill(User().GetSkillPresetIndex(), row, row == c.chosenRow ? c.chosenInRow : 0);
        }
        // The view is refreshed after level and choices have been set, so that the touch works on
        // this case's state.
        M().UpdatePlayerSkillView(0);
        const size_t before = OpenLayouts().size();
        // The touch counts as handled even in the cases where nothing opens.
        EXPECT_TRUE(Handler().OnPlayerSkillTouched(button(c.row)));
        if (c.opened == nullptr) {
            EXPECT_EQ(OpenLayouts().size(), before);
            continue;
        }
        ASSERT_EQ(OpenLayouts().size(), before + 1);
        EXPECT_NE(OpenLayouts().back().find(c.opened), std::string::npos) << OpenLayouts().back();
        EXPECT_EQ(M().GetSkillLearnTier(), c.tier);
        EXPECT_EQ(M().GetSkillLearnSkillId(), c.skill);
        // The popup is closed so that the next case starts with the skills page on top again.
        Game::Action::CloseTopUIFile();
        EXPECT_FALSE(Shown(root, "player_skill_tooltip"));
    }
    // The chosen skill of the row: its tooltip, shown and placed beside the button's grandparent.
    User().SetPlayerSkill(User().GetSkillPresetIndex(), 1, 741);
    M().UpdatePlayerSkillView(0);
    const size_t before = OpenLayouts().size();
    NodeRef tooltip = root->FindNode("player_skill_tooltip", true);
    // The tooltip starts at 5, away from the expected place, so its final x can only come from the
    // touch. Its width of 2 is where the 1.0 in the x check below comes from: half the width is
    // taken off the anchor's right edge.
    tooltip->SetRect(Game::UIRect(5, 5, 2, 1));
    EXPECT_TRUE(Handler().OnPlayerSkillTouched(button("player_skill_3")));
    EXPECT_EQ(OpenLayouts().size(), before);
    EXPECT_TRUE(Shown(root, "player_skill_tooltip"));
    const Game::UIRect anchor = root->FindNode(longName, true)->GetRect();
    EXPECT_FLOAT_EQ(tooltip->GetRect().x, anchor.x + anchor.width - 1.0f);
    // No page list: nothing, and still handled.
    M().SetSkillTreePage(5);
    EXPECT_TRUE(Handler().OnPlayerSkillTouched(button("player_skill_13")));
    EXPECT_EQ(OpenLayouts().size(), before);
}

// --- Enchant screen heroes ---

TEST_F(PanelsTest, TheEnchantScreenFindsTargetMaterialAndRecords) {
    // The enchant record is for a target of grade 5 at enchant 2 with a material of grade 4, and
    // has a success rate of 55. The second record upgrades kPhysical to 3001.
    m_master.Add(3).U8(4, 5).U8(5, 2).U8(6, 4).U32(7, 55);
    m_master.Add(4).U32(4, kPhysical).U32(12, 3001);
    StartPanels();
    // The value 1 is only a non-null marker and is never dereferenced. Finding null afterwards
    // proves that the outputs were written even though the lookup failed.
    GPMoveObject* target = reinterpret_cast<GPMoveObject*>(1);
    GPMoveObject* material = reinterpret_cast<GPMoveObject*>(1);
    // Without the lists: both outputs written, no record.
    EXPECT_EQ(Handler().FindEnchantHeroViews(&target, &material), nullptr);
    EXPECT_EQ(target, nullptr);
    EXPECT_EQ(material, nullptr);
    NodeRef lists = OpenLists();
    auto* list = ViewAt<Game::UIHeroCardVerticalScrollView>(lists, "hero_list");
    auto* enchant = ViewAt<Game::UIHeroCardEnchantVerticalScrollView>(lists, "enchant_list");
    ASSERT_TRUE(list && enchant);
    // Level 10 and enchant 2; with the grade set to 5 on the next line this is the target half of
    // the record's key.
    GCHero* chosen = MakeHero(970, kPhysical, 10, 2);
    chosen->SetGrade(5);
    GCHero* first = MakeHero(971, kMagical);
    GCHero* third = MakeHero(972, kMagical);
    third->SetGrade(4);
    // A target without material: the target, null and no record; the upgrade record is the target's.
    list->SetSelectedHero(chosen, 0);
    EXPECT_EQ(Handler().FindEnchantHeroViews(&target, &material), nullptr);
    EXPECT_EQ(target, chosen);
    EXPECT_EQ(material, nullptr);
    const GPMDBHeroUpgradeTemplate* upgrade = Handler().FindUpgradeHeroViews(&target, nullptr);
    ASSERT_NE(upgrade, nullptr);
    EXPECT_EQ(upgrade->GetResultTemplateID(), 3001u);
    // Materials in slots 1 and 3: the third is the material.
    enchant->SetMaterial(0, first);
    enchant->SetMaterial(2, third);
    const GPMDBHeroEnchantTemplate* record = Handler().FindEnchantHeroViews(&target, &material);
    EXPECT_EQ(material, third);
    ASSERT_NE(record, nullptr);
    // The key packs target grade, target enchant and material grade, one byte apiece: 5 * 65536 +
    // 2 * 256 + 4 = 328196.
    EXPECT_EQ(record->GetKey(), (5 << 16) | (2 << 8) | 4);
    EXPECT_EQ(record->GetSuccessRate(), 55u);
    // Both outputs are optional; without them the same record is found.
    EXPECT_EQ(Handler().FindEnchantHeroViews(nullptr, nullptr), record);
    // Without a selected hero the upgrade lookup writes null and finds nothing.
    list->SetSelectedHero(nullptr, 0);
    // Both pointers are set to the opposite of what is expected, so the null target and the found
    // material must come from this call.
    target = chosen;
    material = nullptr;
    EXPECT_EQ(Handler().FindUpgradeHeroViews(&target, &material), nullptr);
    EXPECT_EQ(target, nullptr);
    EXPECT_EQ(material, third);
}

// --- Logout ---

TEST_F(PanelsTest, TheLogoutAnswerReturnsToTheLoginOnceAfterTheDialogStayedOpen) {
    StartPanels();
    TestSupport::GameServerPeer peer;
    GCClientManager::GetInstance().SetNetworkEnabled(true);
    GCClientManager::GetInstance().SetGameSendMode(0);
    ASSERT_TRUE(peer.Connect(GameNetClient::GetInstance()));
    // Sends the logout answer and handles it: the packet has to be queued before
    // ProcessReceivedPackets can see it. A failed ASSERT in here leaves only the lambda, and the
    // caller goes on with its checks.
    auto answer = [&] {
        peer.Send(TestSupport::GameServerPeer::ZeroRecord(3011));
        ASSERT_TRUE(TestSupport::GameServerPeer::PumpUntil(
            GameNetClient::GetInstance(), [] { return GCPacketParser::GetInstance().GetQueuedCount() > 0; }));
        M().ProcessReceivedPackets();
    };
    // The node is never opened as a layout. Its name alone lets OnUINodeUnloaded recognise the
    // logout dialog in the case where it was closed.
    NodeRef dialog;
    dialog.Create()->SetName("logout_dlg");
    // A guest goes back by the login messages, which drop the guest mark; a platform player is logged out
    // of the platform.
    struct Case {
        bool dialogClosed;
        const char* userId;
        bool returns;
    };
    for (const Case c : {Case{false, "", true}, Case{true, "", false}, Case{false, "player-1", true}}) {
        SCOPED_TRACE(::testing::Message() << "dialog closed " << c.dialogClosed << ", user " << c.userId);
        // The recorder is shared by all cases, so old calls are dropped before NativeLogout is
        // counted.
        TestSupport::Bridge().calls.clear();
        M().GetPlatformUser().userId = c.userId;
        Handler().logoutPending = 1;
        M().SetIsLoggingOut(true);
        M().SetGuestSignInActive(true);
        if (c.dialogClosed) {
            M().OnUINodeUnloaded(dialog);
        }
        answer();
        // Only a return with a user id goes through the platform, giving one NativeLogout and an
        // unchanged guest mark. A return without one clears the mark and makes no such call.
        const bool platform = c.returns && *c.userId != '\0';
        EXPECT_EQ(Handler().logoutPending, 0);
        // If the dialog was closed first, the answer only resets logoutPending; the logging-out
        // state and the guest mark stay set.
        EXPECT_EQ(M().IsLoggingOut(), !c.returns);
        EXPECT_EQ(M().IsGuestSignInActive(), !c.returns || platform);
        EXPECT_EQ(TestSupport::Bridge().CallsNamed("NativeLogout").size(), platform ? 1u : 0u);
        // A second answer does nothing.
        M().SetGuestSignInActive(true);
        answer();
        EXPECT_TRUE(M().IsGuestSignInActive());
        EXPECT_EQ(TestSupport::Bridge().CallsNamed("NativeLogout").size(), platform ? 1u : 0u);
    }
}

} // namespace
