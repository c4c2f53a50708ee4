// The hero icon and the item icon loaded from written layouts on a started game: children found from the
// last child first (again in a copy), the marks a load hides, the mark groups, the arena ranking frame from
// real setting texts, the hero information popup on a touch, and the item icon's frames and marks.
#include "Game/data/records/GCHero.h"
#include "Game/ui/triggers/ActionUI.h"
#include "tests/Game/screens/IconViewsGame.h"

namespace {

using IconViewsTests::NodeRef;
using IconViewsTests::ViewNode;

// StartIcons ties this id to the popup's layout path, and the touch test then looks for that path
// among the open layouts.
constexpr uint32_t kHeroInfoUIId = 343;

class HeroIconTest : public IconViewsTests::IconViewsGame {
protected:
    // The order here is that of the nodes and not of the job values: SetJob(3) shows the tanker
    // mark and SetJob(4) the support mark. Do not use a job value as an index into this list.
    static std::vector<std::string> JobNames() {
        return {"icon_job_melee", "icon_job_magic", "icon_job_support", "icon_job_tanker", "icon_job_hybrid"};
    }
    // A hero icon with every child, each shown as the layout gives it.
    static ViewNode HeroIconTree() {
        ViewNode icon{.name = "hero", .type = "Hero Icon", .children = {{.name = "pic", .type = "Icon"}}};
        std::vector<std::string> names = {"txt_lv", "leadermark", "icon_new", "img_boss"};
        for (const auto& group : {Numbered("img_grade_star_0", 1, 6), Numbered("img_enchant_+", 1, 5),
                                  Numbered("party_deck_num_", 1, 5), JobNames()}) {
            names.insert(names.end(), group.begin(), group.end());
        }
        for (const ViewNode& node : Plain(names)) {
            icon.children.push_back(node);
        }
        // The edge needs an image view because the ranking test reads the cut name from it.
        icon.children.push_back({.name = "ranking_edge", .type = "ImageView"});
        return icon;
    }
    // Records and setting texts go in before StartWithData, which starts the game on them. The
    // popup's id is tied to its path and its layout written afterwards, before a touch can ask for
    // it.
    void StartIcons() {
        AddHero({.id = 501, .name = "Valk", .job = 3, .grade = 4, .icon = 12});
        // This is the costume the hero wears later: SetCostumeID(31) finds it by the 31, and the 5
        // becomes picture 005 of the costume sheet.
        m_master.Add(25).U32(0, 31).U32(107, 5);
        std::vector<std::pair<std::string, std::string>> cuts;
        // The ten arena limits run from 100 to 1000 in steps of 100, so the expected ranking line
        // can be worked out by hand from the points.
        for (int k = 1; k <= 10; ++k) {
            cuts.emplace_back("arena_point_cut_" + std::to_string(k), std::to_string(100 * k));
        }
        WriteTexts("ux/setting.txt", cuts);
        StartWithData();
        NameLayout(kHeroInfoUIId, "ui/hero_info.vyu");
        WriteViewTree("ui/hero_info.vyu", {.name = "hero_info"});
    }
    NodeRef OpenIcon() {
        NodeRef root = OpenTree("ui/icons.vyu", {.name = "icons", .children = {HeroIconTree()}});
        return NodeOf(root, "hero");
    }
    // Gives null for a missing node as well as for a view of another type, so the tests assert
    // once on the result.
    static Game::UIHeroIcon* HeroIconOf(const NodeRef& node) {
        return node ? dynamic_cast<Game::UIHeroIcon*>(node->GetView().Get()) : nullptr;
    }
};

TEST_F(HeroIconTest, LoadPutsThePictureOnTheHeroSheetAndHidesTheFilledMarks) {
    StartIcons();
    const NodeRef node = OpenIcon();
    Game::UIHeroIcon* icon = HeroIconOf(node);
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(icon->GetIconView(), nullptr);
    // Prefix, one row and three digits together make one file per hero number, so icon 7 becomes
    // ux_icon_hero_007.png below.
    EXPECT_EQ(icon->GetIconView()->GetSheetPrefix(), "ux/img_heroicon/ux_icon_hero_");
    EXPECT_EQ(icon->GetIconView()->GetSheetRows(), 1);
    EXPECT_EQ(icon->GetIconView()->GetSheetNumberDigits(), 3);
    // The layout has all of these visible, so finding them hidden shows that the load did it. The
    // groups are sampled by one or two members each.
    for (const char* name : {"txt_lv", "leadermark", "icon_new", "ranking_edge", "img_grade_star_01",
                             "img_enchant_+1", "icon_job_melee", "icon_job_hybrid"}) {
        EXPECT_TRUE(IsHidden(node, name)) << name;
    }
    // The boss mark and the party numbers keep the layout's state.
    EXPECT_FALSE(IsHidden(node, "img_boss"));
    EXPECT_FALSE(IsHidden(node, "party_deck_num_3"));
    icon->SetIcon(7);
    EXPECT_EQ(icon->GetIconView()->GetTextureFile(), "ux/img_heroicon/ux_icon_hero_007.png");
}

TEST_F(HeroIconTest, MarkGroupsShowTheOneTheValueSelects) {
    StartIcons();
    const NodeRef node = OpenIcon();
    Game::UIHeroIcon* icon = HeroIconOf(node);
    ASSERT_NE(icon, nullptr);
    const std::vector<std::string> stars = Numbered("img_grade_star_0", 1, 6);
    const std::vector<std::string> enchants = Numbered("img_enchant_+", 1, 5);
    const std::vector<std::string> parties = Numbered("party_deck_num_", 1, 5);
    // One value goes to all four setters in each row, which shows where their ranges differ:
    // grades reach 6, the other three groups stop at 5. Values outside the range, such as 7 and
    // -1, show nothing. As the icon is kept between rows, each row also proves that the mark of
    // the row before was taken away.
    struct Case {
        int value;
        std::vector<std::string> star, enchant, job, party;
    };
    const Case cases[] = {
        {0, {}, {}, {}, {}},
        {1, {"img_grade_star_01"}, {"img_enchant_+1"}, {"icon_job_melee"}, {"party_deck_num_1"}},
        {3, {"img_grade_star_03"}, {"img_enchant_+3"}, {"icon_job_tanker"}, {"party_deck_num_3"}},
        {4, {"img_grade_star_04"}, {"img_enchant_+4"}, {"icon_job_support"}, {"party_deck_num_4"}},
        {5, {"img_grade_star_05"}, {"img_enchant_+5"}, {"icon_job_hybrid"}, {"party_deck_num_5"}},
        {6, {"img_grade_star_06"}, {}, {}, {}},
        {7, {}, {}, {}, {}},
        {-1, {}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        icon->SetGrade(c.value);
        icon->SetEnchantLevel(c.value);
        icon->SetJob(c.value);
        icon->SetPartyDeckNumber(c.value);
        EXPECT_EQ(Shown(node, stars), c.star);
        EXPECT_EQ(Shown(node, enchants), c.enchant);
        EXPECT_EQ(Shown(node, JobNames()), c.job);
        EXPECT_EQ(Shown(node, parties), c.party);
    }
    icon->SetLevel(35);
    EXPECT_FALSE(IsHidden(node, "txt_lv"));
    EXPECT_EQ(Utf8(NodeOf(node, "txt_lv")->GetText()), "35");
    // Level 0 hides the label instead of writing a zero.
    icon->SetLevel(0);
    EXPECT_TRUE(IsHidden(node, "txt_lv"));

    // Clear keeps the job, the marks and the touch switch.
    icon->SetJob(2);
    icon->ShowNewMark(true);
    icon->ShowLeaderMark(true);
    icon->SetGrade(2);
    icon->SetLevel(9);
    icon->heroTemplateId = 501;
    icon->Clear();
    // Clear hides the level label, the leader mark and the grade star. The new mark, the job mark
    // and the template id are still there afterwards, so an icon that is used again must have
    // these set anew.
    EXPECT_EQ(Shown(node, {"txt_lv", "leadermark", "icon_new", "icon_job_magic", "img_grade_star_02"}),
              (std::vector<std::string>{"icon_new", "icon_job_magic"}));
    EXPECT_EQ(icon->heroTemplateId, 501u);
}

TEST_F(HeroIconTest, SetHeroFillsFromTheHeroAndItsCostume) {
    StartIcons();
    const NodeRef node = OpenIcon();
    Game::UIHeroIcon* icon = HeroIconOf(node);
    ASSERT_NE(icon, nullptr);
    GCHero* hero = MakeHero(9001, 501, 35, 2);
    hero->SetGrade(4);
    // The job is set to 1 by hand because the hero's own job is 3. With false as second argument
    // SetHero must leave the melee mark alone, and with true it must change it to the tanker mark.
    icon->SetJob(1);
    icon->SetHero(hero, false);
    EXPECT_EQ(icon->heroTemplateId, 501u);
    EXPECT_EQ(Shown(node, JobNames()), std::vector<std::string>{"icon_job_melee"}) << "the job stays";
    EXPECT_EQ(Shown(node, {"img_grade_star_04", "img_enchant_+2", "txt_lv"}),
              (std::vector<std::string>{"img_grade_star_04", "img_enchant_+2", "txt_lv"}));
    // The picture number comes from the hero's template, whose icon is 12, while grade, enchant
    // and level are read from the hero itself.
    EXPECT_EQ(icon->GetIconView()->GetTextureFile(), "ux/img_heroicon/ux_icon_hero_012.png");
    icon->SetHero(hero, true);
    EXPECT_EQ(Shown(node, JobNames()), std::vector<std::string>{"icon_job_tanker"});
    // Wearing a costume, later numbers come from the costume sheet.
    hero->SetCostumeID(31);
    icon->SetHero(hero, true);
    EXPECT_EQ(icon->GetIconView()->GetTextureFile(), "ux/img_costume_hero_icon/ux_icon_hero_costume_005.png");
    // SetHero has moved the picture to the costume sheet, and that choice outlasts the call: a
    // bare SetIcon now picks its file there, 009 of the costumes and not of the heroes.
    icon->SetIcon(9);
    EXPECT_EQ(icon->GetIconView()->GetTextureFile(), "ux/img_costume_hero_icon/ux_icon_hero_costume_009.png");

    // A hero without a template changes nothing.
    GCHero stranger;
    stranger.SetTemplateID(999);
    stranger.SetGrade(1);
    icon->SetHero(&stranger, true);
    EXPECT_EQ(icon->heroTemplateId, 501u);
    EXPECT_FALSE(IsHidden(node, "img_grade_star_04"));
}

TEST_F(HeroIconTest, RankingEdgeCutsTheArenaGradeOfThePoints) {
    StartIcons();
    const NodeRef node = OpenIcon();
    Game::UIHeroIcon* icon = HeroIconOf(node);
    ASSERT_NE(icon, nullptr);
    struct Case {
        int points;
        const char* cut;
        bool shown;
    };
    const Case cases[] = {{150, "arena_line_2", true},    {99, "arena_line_1", true},
                          {650, "arena_line_7", true},    {5000, "arena_line_8", true},
                          {999999, "arena_line_9", true}, {0, "arena_line_1", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        icon->SetRankingEdge(c.points);
        EXPECT_EQ(NodeOf(node, "ranking_edge")->GetView()->GetCutName(), c.cut);
        EXPECT_EQ(!IsHidden(node, "ranking_edge"), c.shown);
    }
}

TEST_F(HeroIconTest, ATouchDownInsideOpensTheHeroInformationOnlyWithTheSwitch) {
    StartIcons();
    const NodeRef node = OpenIcon();
    Game::UIHeroIcon* icon = HeroIconOf(node);
    ASSERT_NE(icon, nullptr);
    // The id is written directly to the field, so the popup has a hero to show without a SetHero
    // call.
    icon->heroTemplateId = 501;
    struct Case {
        const char* what;
        bool on, began;
        int button;
        bool inside, opens;
    };
    // Each of the first four rows breaks a single condition: the switch, a touch that begins, the
    // first button, a position inside. The last row meets them all. It must stay last, because
    // nothing in the loop closes the popup and a later row would still count it as open.
    const Case cases[] = {
        {"switch off", false, true, 0, true, false},   {"a move", true, false, 0, true, false},
        {"second button", true, true, 1, true, false}, {"outside", true, true, 0, false, false},
        {"press inside", true, true, 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        icon->SetHeroInfoOnTouch(c.on);
        // The touch is reported as false in each row, including the one that opens the popup.
        EXPECT_FALSE(icon->OnMouseInput(TouchAt(node, c.began, c.button, c.inside), false));
        const std::vector<std::string> open = OpenLayouts();
        EXPECT_EQ(std::count(open.begin(), open.end(), "ui/hero_info.vyu"), c.opens ? 1 : 0);
    }
}

TEST_F(HeroIconTest, ACopyRefersToItsOwnChildren) {
    StartIcons();
    const NodeRef node = OpenIcon();
    ASSERT_TRUE(node);
    // The icon holds on to the children it found, so a copy has to find its own. If it kept those
    // of the source, the calls on the copy below would show the marks of the original node
    // instead.
    NodeRef copy = node.Copy();
    ASSERT_TRUE(copy);
    Game::UIHeroIcon* copied = HeroIconOf(copy);
    ASSERT_NE(copied, nullptr);
    copied->ShowLeaderMark(true);
    copied->SetGrade(2);
    EXPECT_FALSE(IsHidden(copy, "leadermark"));
    EXPECT_FALSE(IsHidden(copy, "img_grade_star_02"));
    EXPECT_TRUE(IsHidden(node, "leadermark"));
    EXPECT_TRUE(IsHidden(node, "img_grade_star_02"));
    EXPECT_NE(copied->GetIconView(), HeroIconOf(node)->GetIconView());
}

TEST_F(HeroIconTest, TheFirstMatchFromTheLastChildWins) {
    StartIcons();
    // Two "txt_lv" nodes: the later sibling is the one the icon fills.
    NodeRef root = OpenTree("ui/icons2.vyu",
                            {.name = "icons",
                             .children = {{.name = "hero",
                                           .type = "Hero Icon",
                                           .children = {{.name = "box", .children = {{.name = "txt_lv"}}},
                                                        {.name = "txt_lv"}}}}});
    const NodeRef node = NodeOf(root, "hero");
    Game::UIHeroIcon* icon = HeroIconOf(node);
    ASSERT_NE(icon, nullptr);
    icon->SetLevel(12);
    // The lookup starts from the box so that it returns the inner label and not the one the icon
    // has filled.
    const NodeRef inner = NodeOf(NodeOf(node, "box"), "txt_lv");
    EXPECT_TRUE(inner->GetText().empty());
    // The child list is reached by index here, and tail is the index of its last entry, the outer
    // label.
    EXPECT_EQ(Utf8(node->GetChildren().Item(node->GetChildren().tail)->GetText()), "12");
    // Missing children are skipped.
    icon->SetGrade(3);
    icon->SetRankingEdge(300);
    icon->ShowBossMark(true);
    icon->SetIcon(4);
}

class ItemIconTest : public IconViewsTests::IconViewsGame {
protected:
    // Shown answers in the order of the names it is given, and the check after loading compares
    // its answer with this very list, so the order is part of the expectation.
    static std::vector<std::string> Frames() {
        return {"img_weapon",   "img_armor",        "img_accessory",  "img_magic_weapon",
                "img_item_gem", "img_item_enchant", "img_gem_enchant"};
    }
    static std::vector<std::string> Marks() {
        std::vector<std::string> marks = Numbered("item_enchant_+", 1, 5);
        marks.push_back("item_upgrade_1_4");
        marks.push_back("item_upgrade_5");
        return marks;
    }
    // Passing false leaves out item_upgrade_5 alone, so that level five meets a layout without its
    // large upgrade mark.
    NodeRef OpenItemIcon(bool withUpgrade5) {
        ViewNode item{.name = "item", .type = "Item Icon", .children = {{.name = "pic", .type = "Icon"}}};
        std::vector<std::string> names = Numbered("img_grade_star_0", 1, 7);
        for (const auto& group : {Frames(), Marks()}) {
            names.insert(names.end(), group.begin(), group.end());
        }
        for (const std::string& name : names) {
            if (withUpgrade5 || name != "item_upgrade_5") {
                item.children.push_back({.name = name});
            }
        }
        return NodeOf(OpenTree("ui/item.vyu", {.name = "items", .children = {item}}), "item");
    }
};

TEST_F(ItemIconTest, TypesGradesAndEnchantLevelsShowTheirMarks) {
    StartWithData();
    const NodeRef node = OpenItemIcon(true);
    auto* icon = node ? dynamic_cast<Game::UIItemIcon*>(node->GetView().Get()) : nullptr;
    ASSERT_NE(icon, nullptr);
    // After load only the grade stars are hidden.
    EXPECT_TRUE(Shown(node, Numbered("img_grade_star_0", 1, 7)).empty());
    EXPECT_EQ(Shown(node, Frames()), Frames());
    EXPECT_EQ(Shown(node, Marks()), Marks());
    // Icon 65 lands in file 02, so the file number is not the icon number itself as it is for hero
    // pictures.
    icon->SetIcon(65);
    EXPECT_EQ(icon->GetIconView()->GetTextureFile(), "ux/ux_icon_item_02.png");

    // Types 5, 6 and 7 share the gem frame, while 0 and 10 lie just outside the range and show
    // none. All frames are visible before the first row, so that row also proves that the other
    // six get hidden.
    const std::pair<int, std::vector<std::string>> types[] = {{1, {"img_weapon"}},
                                                              {2, {"img_magic_weapon"}},
                                                              {3, {"img_armor"}},
                                                              {4, {"img_accessory"}},
                                                              {5, {"img_item_gem"}},
                                                              {6, {"img_item_gem"}},
                                                              {7, {"img_item_gem"}},
                                                              {8, {"img_item_enchant"}},
                                                              {9, {"img_gem_enchant"}},
                                                              {0, {}},
                                                              {10, {}}};
    for (const auto& [type, shown] : types) {
        icon->SetItemType(type);
        EXPECT_EQ(Shown(node, Frames()), shown) << "type " << type;
    }
    // A level shows two marks at once: its own number, and an upgrade mark that levels 1 to 4
    // share and level 5 replaces with the large one. The rows for 0 and 6 follow a level that
    // showed both, so they prove that both are cleared.
    const std::pair<int, std::vector<std::string>> levels[] = {{1, {"item_enchant_+1", "item_upgrade_1_4"}},
                                                               {4, {"item_enchant_+4", "item_upgrade_1_4"}},
                                                               {5, {"item_enchant_+5", "item_upgrade_5"}},
                                                               {0, {}},
                                                               {6, {}}};
    for (const auto& [level, shown] : levels) {
        icon->SetEnchantLevel(level);
        EXPECT_EQ(Shown(node, Marks()), shown) << "level " << level;
    }
    // Item grades reach 7, one more than the hero marks, for which 7 already shows nothing.
    const std::pair<int, std::vector<std::string>> grades[] = {
        {7, {"img_grade_star_07"}}, {1, {"img_grade_star_01"}}, {8, {}}, {0, {}}};
    for (const auto& [grade, shown] : grades) {
        icon->SetGrade(grade);
        EXPECT_EQ(Shown(node, Numbered("img_grade_star_0", 1, 7)), shown) << "grade " << grade;
    }
}

TEST_F(ItemIconTest, LevelFiveWithoutTheLargeUpgradeMarkStillShowsItsEnchant) {
    StartWithData();
    const NodeRef node = OpenItemIcon(false);
    auto* icon = node ? dynamic_cast<Game::UIItemIcon*>(node->GetView().Get()) : nullptr;
    ASSERT_NE(icon, nullptr);
    icon->SetEnchantLevel(5);
    EXPECT_EQ(Shown(node, Numbered("item_enchant_+", 1, 5)), std::vector<std::string>{"item_enchant_+5"});
    // The smaller mark was visible after loading, so finding it hidden shows that level five
    // clears it even when there is no large mark to take its place.
    EXPECT_TRUE(IsHidden(node, "item_upgrade_1_4"));
}

} // namespace
