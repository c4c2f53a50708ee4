// Fills of the names beginning with n: the hero enchant screen's preview of one attempt.
#include "Game/screens/UIHeroCardEnchantVerticalScrollView.h"
#include "Game/screens/UIHeroCardVerticalScrollView.h"
#include "engine/ui/UIBarGauge.h"
#include "tests/Game/ui/content/ContentFixture.h"

#include <utility>

namespace {

using ContentTests::NodeRef;
using ContentTests::ViewNode;

// Works out what the enchant screen promises before an attempt: progress, next level, critical
// chance, rewards, badges and gold. The fixture writes rate records whose key is target grade,
// enchant level and material grade, so a test chooses its numbers simply by choosing a material
// grade. Preview opens a tree with the two hero lists, selects a target and one material and fills
// the rows; the tests then read the nodes. The rows take both heroes from the lists in the same
// tree, so the lists have to be set before filling.
constexpr uint32_t kPreviewTarget = 3001;
constexpr uint32_t kPreviewSameGrade = 3002;
constexpr uint32_t kPreviewUpgradeMaterial = 3003;
// A material template of each grade 11..40; each case picks the grade whose enchant rate it needs.
constexpr uint32_t kPreviewMaterialBase = 3100;
// Grade 21 gives template 3121. Templates exist for grades 11 to 40 only, so an argument outside
// that range names a hero that SetUp never added.
constexpr uint32_t PreviewMaterialOf(int grade) {
    return kPreviewMaterialBase + static_cast<uint32_t>(grade);
}

// The three lists serve both to build the tree and to fill it. A row added to one of them is
// opened with the kind of view its list stands for and filled along with the rest.
const char* const kPreviewTextRows[] = {"num_enchant_critical",
                                        "num_enchant_point",
                                        "num_enchant_after_point",
                                        "num_enchant_after_point_vip",
                                        "num_hero_enchant",
                                        "num_hero_enchant_after",
                                        "num_success_reward_heart_point",
                                        "num_success_reward_attack_point",
                                        "num_success_reward_defend_point",
                                        "num_fail_reward"};
const char* const kPreviewGaugeRows[] = {"num_before_gauge_bar", "num_after_gauge_bar",
                                         "num_after_gauge_bar_max"};
const char* const kPreviewBadgeRows[] = {"num_success_possibility", "num_success_possibility_02",
                                         "num_success_possibility_03"};

// Holds the rate records and the helpers that open, choose and fill. Material grades 11 to 27
// carry the rates in the table, 35 carries only prices, and 30 and 36 are left without a record on
// purpose.
class EnchantPreviewTest : public ContentTests::ContentGame {
protected:
    // The values count hundredths of a percent, so 10000 is 100%. The fail value is the progress
    // gained by a failed attempt.
    struct Rate {
        uint8_t materialGrade;
        uint32_t success;
        uint32_t fail;
        uint32_t critical;
    };
    // The numbers sit on both sides of a limit. Together with 2550 points, 7400 gives 9950 and
    // stays below 10000, while 7500 gives 10050 and passes it.
    static constexpr Rate kRates[] = {
        {21, 5000, 3000, 0},  {22, 5000, 7600, 0},  {23, 5000, 7400, 0}, {24, 5000, 7500, 0},
        {25, 5000, 8900, 0},  {26, 5000, 500, 0},   {27, 10000, 500, 0}, {11, 5000, 0, 10000},
        {12, 5000, 0, 10099}, {13, 5000, 0, 10100}, {14, 5000, 0, 2500}, {15, 5000, 0, 2499},
        {16, 5000, 0, 1200},  {17, 5000, 0, 1199},  {18, 5000, 0, 600},  {19, 5000, 0, 599},
    };

    void SetUp() override {
        ContentGame::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        // The target is written as a raw record since it carries more values than the id and grade
        // given to AddHero for the others.
        m_master.Add(5).U32(0, kPreviewTarget).U8(170, 3).U32(172, 100).U32(180, 50).U32(184, 1000);
        AddHero({.id = kPreviewSameGrade, .grade = 3});
        AddHero({.id = kPreviewUpgradeMaterial, .grade = 2});
        for (int grade = 11; grade <= 40; ++grade) {
            AddHero({.id = PreviewMaterialOf(grade), .grade = static_cast<uint8_t>(grade)});
        }
        for (const Rate& r : kRates) {
            // These records are for target grade 3 at enchant 2 only, so a target with another
            // enchant level finds none of them.
            m_master.Add(3)
                .U8(4, 3)
                .U8(5, 2)
                .U8(6, r.materialGrade)
                .U32(7, r.success)
                .U32(15, r.fail)
                .U32(19, r.critical);
        }
        // Gold of an enchant with grade-35 materials at enchant levels 2, 3 and 4.
        for (const auto& [level, cost] : {std::pair<uint8_t, uint32_t>{2, 100}, {3, 200}, {4, 400}}) {
            // Grade 35 differs in price per level, 100, 200 and 400, so a sum shows which level
            // each material was priced at.
            m_master.Add(3).U8(4, 3).U8(5, level).U8(6, 35).U32(11, cost);
        }
        // The upgrade of the target needs a hero of kPreviewUpgradeMaterial.
        m_master.Add(4).U32(4, kPreviewTarget).U32(8, kPreviewUpgradeMaterial).U32(12, kPreviewSameGrade);
        // VIP row 6: 10 % more progress at every grade.
        TestSupport::MasterDataRecord& vip = m_master.Add(30).U32(0, 6);
        for (int grade = 0; grade < 10; ++grade) {
            // The ten values stand one after another from offset 4, so grade 9 is at offset 40.
            vip.U32(4 + 4 * static_cast<size_t>(grade), 1000);
        }
        StartWithData();
    }
    NodeRef OpenPreview() {
        ViewNode tree{.name = "enchant",
                      .children = {{.name = "heroes", .type = "Hero Card Vertical ScrollView"},
                                   {.name = "materials", .type = "Hero Card Enchant Vertical ScrollView"}}};
        for (const char* name : kPreviewTextRows) {
            tree.children.push_back({.name = name, .type = "Textbox"});
        }
        for (const char* name : kPreviewGaugeRows) {
            tree.children.push_back({.name = name, .type = "BarGauge"});
        }
        for (const char* name : kPreviewBadgeRows) {
            tree.children.push_back({.name = name, .type = "ImageView"});
        }
        return Open(tree);
    }
    // The target (uid 11, enchant 2 with the points) and a material of the grade in a fresh preview.
    NodeRef Preview(int16_t points, int materialGrade) {
        // A new tree for each call, so hidden flags and gauge values do not carry over from an
        // earlier preview.
        NodeRef root = OpenPreview();
        // Level 20 and enchant 2; the enchant has to match the level in the rate records. Counting
        // the uid up first gives 101 to the first hero and keeps heroes of repeated previews
        // apart.
        GCHero* target = MakeHero(++m_uid, kPreviewTarget, 20, 2);
        target->SetEnchantPoint(points);
        GCHero* material = MakeHero(++m_uid, PreviewMaterialOf(materialGrade));
        // Has to come before the filling, since the rows read both heroes from the lists.
        Choose(root, target, material);
        FillAll(root);
        return root;
    }
    // Sets the selected target and the first material slot only. A null material stands for no
    // choice.
    void Choose(const NodeRef& root, GCHero* target, GCHero* material) {
        ViewAt<Game::UIHeroCardVerticalScrollView>(root, "heroes")->SetSelectedHero(target, 0);
        ViewAt<Game::UIHeroCardEnchantVerticalScrollView>(root, "materials")->SetMaterial(0, material);
    }
    // Does not touch the lists, so it can be called again on the same tree after another Choose.
    void FillAll(const NodeRef& root) {
        for (const char* name : kPreviewTextRows) {
            Fill(root, name);
        }
        for (const char* name : kPreviewGaugeRows) {
            Fill(root, name);
        }
        for (const char* name : kPreviewBadgeRows) {
            Fill(root, name);
        }
    }
    Game::UIBarGauge* Gauge(const NodeRef& root, const std::string& name) {
        return ViewAt<Game::UIBarGauge>(root, name);
    }

    // Starts well above the uids 11 to 16 that some tests give to their heroes by hand.
    uint64_t m_uid = 100;
};

// Progress is the 2550 points plus the fail value. Grade 21 gives 5550, shown as 55%; grade 23
// gives 9950, cut to 99% at level 2. Grades 22 and 24 pass 10000, so the text stops at 100%, the
// level reads 3 and the second gauge takes the place of the first.
TEST_F(EnchantPreviewTest, ProgressGaugesAndLevelAfterAnAttempt) {
    struct Case {
        int materialGrade;
        const char* after;
        const char* enchantAfter;
        bool afterGaugeShown;
        bool maxGaugeShown;
    };
    for (const Case& c : {Case{21, "55%", "2", true, false}, Case{22, "100%", "3", false, true},
                          Case{23, "99%", "2", true, false}, Case{24, "100%", "3", false, true}}) {
        SCOPED_TRACE(c.materialGrade);
        NodeRef root = Preview(2550, c.materialGrade);
        EXPECT_EQ(TextOf(root, "num_enchant_point"), "25%");
        EXPECT_EQ(TextOf(root, "num_enchant_after_point"), c.after);
        EXPECT_FALSE(IsHidden(root, "num_enchant_after_point"));
        EXPECT_TRUE(IsHidden(root, "num_enchant_after_point_vip"));
        EXPECT_EQ(TextOf(root, "num_hero_enchant"), "2");
        EXPECT_EQ(TextOf(root, "num_hero_enchant_after"), c.enchantAfter);
        // This gauge keeps the part below one percent that the text next to it drops, 0.255
        // against 25%.
        EXPECT_FLOAT_EQ(Gauge(root, "num_before_gauge_bar")->GetValue(), 0.255f);
        EXPECT_EQ(!IsHidden(root, "num_after_gauge_bar"), c.afterGaugeShown);
        EXPECT_EQ(!IsHidden(root, "num_after_gauge_bar_max"), c.maxGaugeShown);
        // The moving gauge starts at the whole percent, 0.25, and runs to 0.55. Its speed of 0.3
        // equals that distance.
        if (c.materialGrade == 21) {
            Game::UIBarGauge* after = Gauge(root, "num_after_gauge_bar");
            EXPECT_FLOAT_EQ(after->GetValue(), 0.25f);
            EXPECT_FLOAT_EQ(after->GetTargetValue(), 0.55f);
            EXPECT_FLOAT_EQ(after->GetSpeed(), 0.3f);
            EXPECT_TRUE(after->GetKeepFull());
        }
        // Here the gauge starts at the exact 0.255 and stops at 1.0. The speed of 0.76 matches the
        // full gain of 7600 and is larger than the 0.745 left to travel.
        if (c.materialGrade == 22) {
            Game::UIBarGauge* max = Gauge(root, "num_after_gauge_bar_max");
            EXPECT_FLOAT_EQ(max->GetValue(), 0.255f);
            EXPECT_FLOAT_EQ(max->GetTargetValue(), 1.0f);
            EXPECT_FLOAT_EQ(max->GetSpeed(), 0.76f);
            EXPECT_TRUE(max->GetKeepFull());
        }
        // The loop opens a new preview in each round, so the old one is closed first.
        Game::Action::CloseTopUIFile();
    }
}

// Bonus A counts only before any whole percent of progress, bonus B always; VIP 3 swaps the two rows.
TEST_F(EnchantPreviewTest, VipBonusByProgressAndGrade) {
    struct Case {
        uint8_t vip;
        int16_t points;
        bool plainShown;
        const char* vipText;
        const char* enchantAfter;
        bool maxShown;
    };
    // Grade 25 gains 8900 and a bonus is worth 1000. With VIP 3 and 99 points the sum is 9999, so
    // 99% and level 2. With 100 points the text leaves its bonus out and shows 9000 as 90%, while
    // the level counts the other bonus, reaches 10000 and becomes 3.
    const Case cases[] = {
        {2, 99, true, "", "2", false},
        {3, 99, false, "99%", "2", false},
        {3, 100, false, "90%", "3", true},
        {3, 0, false, "99%", "2", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "vip " << int{c.vip} << " points " << c.points);
        // Preview fills the rows itself, so the grade has to be set before it.
        User().SetVipGrade(c.vip);
        NodeRef root = Preview(c.points, 25);
        EXPECT_EQ(!IsHidden(root, "num_enchant_after_point"), c.plainShown);
        EXPECT_EQ(!IsHidden(root, "num_enchant_after_point_vip"), !c.plainShown);
        // The expected text is empty for VIP 2, where this row is hidden and its content does not
        // matter.
        if (!c.plainShown) {
            EXPECT_EQ(TextOf(root, "num_enchant_after_point_vip"), c.vipText);
        }
        EXPECT_EQ(TextOf(root, "num_hero_enchant_after"), c.enchantAfter);
        EXPECT_EQ(!IsHidden(root, "num_after_gauge_bar_max"), c.maxShown);
        Game::Action::CloseTopUIFile();
    }
}

TEST_F(EnchantPreviewTest, CriticalChanceAndFailReward) {
    struct Case {
        int materialGrade;
        const char* critical;
    };
    // The critical rate is compared as a whole percent. 10099 is still 100, but 10100 is 101 and
    // falls to the 25 step; 2499 is 24 and falls to the 12 step, 1199 to the 6 step and 599 to
    // none. Grade 30 has no record and leaves the text empty.
    for (const Case& c :
         {Case{11, "txt_critical_100"}, Case{12, "txt_critical_100"}, Case{13, "txt_critical_025"},
          Case{14, "txt_critical_025"}, Case{15, "txt_critical_012"}, Case{16, "txt_critical_012"},
          Case{17, "txt_critical_006"}, Case{18, "txt_critical_006"}, Case{19, "txt_critical_000"},
          Case{30, ""}}) {
        NodeRef root = Preview(0, c.materialGrade);
        EXPECT_EQ(TextOf(root, "num_enchant_critical"), c.critical) << c.materialGrade;
        Game::Action::CloseTopUIFile();
    }
    struct Reward {
        int materialGrade;
        int16_t points;
        const char* text;
    };
    // The reward is the plain fail value, 500. It reads +0 at exactly 100 points, though not at
    // 101, and also for grade 27, whose success of 10000 leaves no room for a failure.
    for (const Reward& r :
         {Reward{26, 50, "+500"}, Reward{26, 100, "+0"}, Reward{26, 101, "+500"}, Reward{27, 50, "+0"}}) {
        NodeRef root = Preview(r.points, r.materialGrade);
        EXPECT_EQ(TextOf(root, "num_fail_reward"), r.text) << r.materialGrade << " " << r.points;
        Game::Action::CloseTopUIFile();
    }
}

// The expected gains are not fixed numbers but come from the game's own stat calculation, so they
// follow the template and the formula.
TEST_F(EnchantPreviewTest, StatGainsOfOneMoreLevel) {
    NodeRef root = Preview(0, 21);
    GCHero* target = ViewAt<Game::UIHeroCardVerticalScrollView>(root, "heroes")->GetSelectedHero();
    GCHero next;
    const GPMDBHeroTemplateS* heroTemplate = GPMDBManager::GetInstance().FindHeroTemplate(kPreviewTarget);
    // A second hero of the same template and level, built with 3 where the target has enchant 2,
    // stands for the target after a success.
    next.Init(kPreviewTarget, 0, target->GetLevel(), 0, 3, 0, 0, 0, heroTemplate);
    next.InitStatsFromTemplate(heroTemplate, 1.0f);
    EXPECT_EQ(TextOf(root, "num_success_reward_heart_point"),
              "+" + std::to_string(next.GetBaseMaxHP() - target->GetBaseMaxHP()));
    EXPECT_EQ(TextOf(root, "num_success_reward_attack_point"),
              "+" + std::to_string(next.GetBaseAttack() - target->GetBaseAttack()));
    EXPECT_EQ(TextOf(root, "num_success_reward_defend_point"),
              "+" + std::to_string(next.GetBaseDefence() - target->GetBaseDefence()));
}

// The first badge needs another hero of the same grade, level and enchant, and one level less
// already turns it off. The second marks the hero needed for the target's upgrade, the third
// another copy of the target's template.
TEST_F(EnchantPreviewTest, BadgesOfParticularPairs) {
    NodeRef root = OpenPreview();
    GCHero* target = MakeHero(11, kPreviewTarget, 30, 5);
    GCHero* twin = MakeHero(12, kPreviewSameGrade, 30, 5);
    GCHero* young = MakeHero(13, kPreviewSameGrade, 29, 5);
    GCHero* needed = MakeHero(14, kPreviewUpgradeMaterial, 1, 0);
    GCHero* copy = MakeHero(15, kPreviewTarget, 1, 0);
    struct Case {
        GCHero* material;
        bool possible;
        bool upgrade;
        bool sameTemplate;
    };
    // The first case offers the target as its own material: it shares its template with itself,
    // yet no badge may show. The null case stands for an empty slot.
    for (const Case& c : {Case{target, false, false, false}, Case{twin, true, false, false},
                          Case{young, false, false, false}, Case{needed, false, true, false},
                          Case{copy, false, false, true}, Case{nullptr, false, false, false}}) {
        // The same tree is used throughout, so a badge shown for one material has to be hidden
        // again by the fill for the next.
        Choose(root, target, c.material);
        FillAll(root);
        // The null material has no uid to ask for, so its trace reads 0.
        SCOPED_TRACE(c.material != nullptr ? c.material->GetUID() : 0);
        EXPECT_EQ(!IsHidden(root, "num_success_possibility"), c.possible);
        EXPECT_EQ(!IsHidden(root, "num_success_possibility_02"), c.upgrade);
        EXPECT_EQ(!IsHidden(root, "num_success_possibility_03"), c.sameTemplate);
    }
}

// Each material priced one level above the last recorded step, never above level 4; a material without
// a record costs nothing and moves no level.
TEST_F(EnchantPreviewTest, EnchantGoldOfAllPlacedMaterials) {
    NodeRef root = OpenPreview();
    auto* materials = ViewAt<Game::UIHeroCardEnchantVerticalScrollView>(root, "materials");
    // The list belongs to the same tree as the hero list and depends on its selection; without one
    // there is no level to price from.
    EXPECT_EQ(materials->CalculateEnchantGold(), 0) << "no hero selected";
    GCHero* target = MakeHero(11, kPreviewTarget, 20, 2);
    ViewAt<Game::UIHeroCardVerticalScrollView>(root, "heroes")->SetSelectedHero(target, 0);
    materials->SetMaterial(0, MakeHero(12, PreviewMaterialOf(35)));
    // A hero of grade 36 exists, but no rate record does, so it is placed without adding to the
    // price.
    materials->SetMaterial(1, MakeHero(13, PreviewMaterialOf(36)));
    materials->SetMaterial(3, MakeHero(14, PreviewMaterialOf(35)));
    // The first material costs 100 at level 2, the one without a record costs 0, and the next is
    // priced at level 3 with 200. The empty slot 2 is passed over.
    EXPECT_EQ(materials->CalculateEnchantGold(), 300);
    materials->SetMaterial(2, MakeHero(15, PreviewMaterialOf(35)));
    materials->SetMaterial(4, MakeHero(16, PreviewMaterialOf(35)));
    // The four priced materials now cost 100, 200, 400 and 400: the last would be at level 5 but
    // stays at the price of level 4.
    EXPECT_EQ(materials->CalculateEnchantGold(), 1100);
}

// A row expecting a gauge leaves a view of another kind alone.
TEST_F(EnchantPreviewTest, GaugeRowsCheckTheirView) {
    NodeRef root =
        Open({.name = "enchant",
              .children = {{.name = "heroes", .type = "Hero Card Vertical ScrollView"},
                           {.name = "materials", .type = "Hero Card Enchant Vertical ScrollView"},
                           {.name = "num_after_gauge_bar", .type = "Textbox"},
                           {.name = "num_after_gauge_bar_max", .type = "Textbox", .hidden = true}}});
    GCHero* target = MakeHero(11, kPreviewTarget, 20, 2);
    // With 9900 points and a gain of 7600 the attempt passes 10000, so real gauges would swap: the
    // first hidden and the second shown. The text boxes start the other way round, so keeping
    // their state shows that the fills left them alone.
    target->SetEnchantPoint(9900);
    Choose(root, target, MakeHero(12, PreviewMaterialOf(22)));
    Fill(root, "num_after_gauge_bar");
    Fill(root, "num_after_gauge_bar_max");
    EXPECT_FALSE(IsHidden(root, "num_after_gauge_bar"));
    EXPECT_TRUE(IsHidden(root, "num_after_gauge_bar_max"));
}

} // namespace
