// The item enchant popup over item templates written with the master-data writer and the real game rules:
// its counters and gauges are the real views, driven through GameFrame and read back.
#include "Game/data/records/GCItemPool.h"
#include "Game/data/records/GPItem.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/protocol/core/GPPacketView.h"
#include "Game/screens/UIEnchantItemScrollView.h"
#include "engine/core/Clock.h"
#include "engine/ui/UIBarGauge.h"
#include "engine/ui/UITextbox.h"
#include "tests/Game/handlers/PacketBuilder.h"
#include "tests/Game/manager/ManagerViewsGame.h"

namespace {

using ManagerViewsTests::ViewNode;
using ViewPopupsTests::ItemFields;

// Grades 1, 2, 3 and 7 of a weapon, an accessory of grade 4 and a weapon of grade 4; materials of grades 1
// and 3.
constexpr uint32_t kGrade1 = 1, kGrade2 = 2, kGrade3 = 3, kGrade7 = 7, kAccessory4 = 8, kWeapon4 = 9;
// In the cases below the grade-1 material is worth 20 points and the grade-3 material 80.
constexpr uint32_t kMaterial1 = 11, kMaterial3 = 13;
// A material uid above 32 bits.
constexpr uint64_t kMaterialUid = 0x100000005ull;

// Fills the enchant popup from an item and an optional material, lets frames pass and compares
// what the real text boxes and gauges show. The item is handed to the manager first, then the view
// is updated, with null for no material and with a material to start the counters of the after
// side. The manager keeps the chosen item and material between these calls, which is also what a
// server answer changes. Item templates are written before the game starts, and the popup tree is
// opened after that. The clock is fixed at the start, so the counting depends only on the frames
// that are run.
class GameEnchantPopupTest : public ManagerViewsTests::ManagerViewsGame {
protected:
    void StartWithItems() {
        for (const ItemFields& item : std::vector<ItemFields>{{.id = kGrade1, .grade = 1, .type = 1},
                                                              {.id = kGrade2, .grade = 2, .type = 1},
                                                              {.id = kGrade3, .grade = 3, .type = 1},
                                                              {.id = kGrade7, .grade = 7, .type = 1},
                                                              {.id = kAccessory4, .grade = 4, .type = 4},
                                                              {.id = kWeapon4, .grade = 4, .type = 1},
                                                              {.id = kMaterial1, .grade = 1, .type = 2},
                                                              {.id = kMaterial3, .grade = 3, .type = 2}}) {
            // The rows have to be written before StartWithData so that the game starts with these
            // templates.
            AddItem(item);
        }
        StartWithData();
        Engine::Clock::SetTestTime(1000.0);
    }

    // Builds just the nodes that these tests read or the view fills. The counters and gauges need
    // their real types, since ViewAt asks for them by class, and no_material starts hidden so that
    // showing it is a visible change.
    Engine::PointerTo<Game::UINode> OpenPopup() {
        ViewNode tree{.name = "item_enchant",
                      .children = {{.name = "base_enchant_item"},
                                   {.name = "material_enchant_item"},
                                   {.name = "no_material", .hidden = true},
                                   {.name = "before_item_enchant", .type = "Textbox"},
                                   {.name = "before_gauge_bar", .type = "BarGauge"},
                                   {.name = "before_item_enchant_txt", .type = "Textbox"},
                                   {.name = "after_item_enchant", .type = "Textbox"},
                                   {.name = "after_item_enchant_txt", .type = "Textbox"},
                                   {.name = "after_gauge_bar", .type = "BarGauge"},
                                   {.name = "after_gauge_bar_max", .type = "BarGauge"},
                                   {.name = "txt_item_value_enchant"}}};
        return OpenTree("ui/item_enchant.vyu", tree);
    }

    // Sets only the uid, template and level, the three values the manager is later asked to give
    // back for the chosen material.
    static GPItem Material(uint32_t templateId, uint8_t level) {
        GPItem item;
        item.SetUID(kMaterialUid);
        item.SetTemplateID(templateId);
        item.SetLevel(level);
        return item;
    }

    float Gauge(const Engine::PointerTo<Game::UINode>& root, const char* name) {
        Game::UIBarGauge* gauge = ViewAt<Game::UIBarGauge>(root, name);
        // A missing gauge gives -1, which no expected value here equals, so the comparison fails
        // instead of the test crashing on null.
        return gauge != nullptr ? gauge->GetValue() : -1.0f;
    }
};

TEST_F(GameEnchantPopupTest, WithoutMaterialBeforeAndAfterAgreeAndNothingIsChosen) {
    StartWithItems();
    Engine::PointerTo<Game::UINode> popup = OpenPopup();
    ASSERT_TRUE(popup);
    // Level 2 with 10 points; a grade-1 item needs 20 for a level, so the item stands at 50
    // percent.
    M().SetEnchantItem(0x300000001ull, 2, 10, static_cast<int>(kGrade1));
    const GPItem material = Material(kMaterial1, 3);
    // A material is chosen first so that the null update has a choice to lift.
    M().UpdateItemEnchantView(&material);
    EXPECT_EQ(M().GetEnchantMaterialUid(), kMaterialUid) << "the full 64-bit uid";
    EXPECT_EQ(M().GetEnchantMaterialTemplateId(), static_cast<int>(kMaterial1));
    EXPECT_EQ(M().GetEnchantMaterialLevel(), 3);
    EXPECT_FALSE(Hidden(popup, "material_enchant_item"));
    EXPECT_TRUE(Hidden(popup, "no_material"));

    // Lifting the choice.
    M().UpdateItemEnchantView(nullptr);
    // Three frames are well short of the one-second count, so both sides must show the item's own
    // values without counting towards them.
    RunFrames(3);
    EXPECT_EQ(M().GetEnchantItemUid(), 0x300000001ull);
    EXPECT_EQ(M().GetEnchantMaterialUid(), 0u);
    EXPECT_TRUE(Hidden(popup, "material_enchant_item"));
    EXPECT_FALSE(Hidden(popup, "no_material"));
    EXPECT_TRUE(Hidden(popup, "after_gauge_bar_max"));
    for (const char* level : {"before_item_enchant", "after_item_enchant"}) {
        EXPECT_EQ(NodeText(popup, level), "2") << level;
    }
    for (const char* percent : {"before_item_enchant_txt", "after_item_enchant_txt"}) {
        EXPECT_EQ(NodeText(popup, percent), "50") << percent;
    }
    EXPECT_FLOAT_EQ(Gauge(popup, "before_gauge_bar"), 0.5f);
    EXPECT_FLOAT_EQ(Gauge(popup, "after_gauge_bar"), 0.5f);
    // The price belongs to the chosen enchant, so it drops to 0 with the material gone.
    EXPECT_EQ(NodeText(popup, "txt_item_value_enchant"), "0");
}

// One row of the counting test: the item as it stands, the material added, the targets expected
// right after the update and the texts and gauge expected while the frames run.
struct EnchantCase {
    const char* what;
    uint32_t item;
    int level;
    int exp;
    uint32_t material;
    // The targets the percentage counter and the gauge are given.
    int percentTarget;
    // Counted in whole bars, where the percentage target is the same value times 100 without
    // decimals: 1.5 goes with 150, and 0.032 with 3.
    float gaugeTarget;
    // Half a second in: the level counter; after a second: level, percentage and the gauge that shows.
    const char* levelAtHalf;
    const char* level1s;
    const char* percent1s;
    // Also decides which case is treated as the last level, by naming the full bar instead of the
    // ordinary gauge.
    const char* gaugeNode;
    float gauge1s;
    // The price as shown, with thousands separators. It follows the item and not the material: the
    // grade-1 item costs 200 with either material, at level 0 as at level 4.
    const char* gold;
};

TEST_F(GameEnchantPopupTest, AMaterialCountsLevelPercentageAndGaugeToTheirTargetsInOneSecond) {
    StartWithItems();
    const std::vector<EnchantCase> cases = {
        // 10 + 20 of 20: one level up, 10 left. The level's first unit runs twice as fast (r = 0.5); the
        // percentage counts 50 -> 150 and wraps to end at 50; the gauge laps from half to half.
        {"grade 1 at 10, grade-1 material", kGrade1, 0, 10, kMaterial1, 150, 1.5f, "1", "1", "50",
         "after_gauge_bar", 0.5f, "200"},
        // 20 + 20 of 40: exactly one level; the percentage target 100 shows 0 and the bar ends empty.
        {"grade 2 at 20, grade-1 material", kGrade2, 1, 20, kMaterial1, 100, 1.0f, "1", "2", "0",
         "after_gauge_bar", 0.0f, "600"},
        // 0 + 20 of 80: the level stays; no first-step speed-up, no wrap.
        {"grade 3 at 0, grade-1 material", kGrade3, 2, 0, kMaterial1, 25, 0.25f, "2", "2", "25",
         "after_gauge_bar", 0.25f, "1,500"},
        // Level 4 at 10 + 80 of 20: the last level; the full bar replaces the gauge and stays full.
        {"grade 1 at level 4, grade-3 material", kGrade1, 4, 10, kMaterial3, 100, 1.0f, "4", "5", "100",
         "after_gauge_bar_max", 1.0f, "200"},
        {"accessory of grade 4 costs its own table", kAccessory4, 0, 0, kMaterial1, 10, 0.1f, "0", "0", "10",
         "after_gauge_bar", 0.1f, "6,000"},
        {"weapon of grade 4", kWeapon4, 0, 0, kMaterial1, 10, 0.1f, "0", "0", "10", "after_gauge_bar", 0.1f,
         "3,000"},
        {"grade 7 with separators", kGrade7, 0, 0, kMaterial3, 3, 0.032f, "0", "0", "3", "after_gauge_bar",
         0.032f, "10,000"},
    };
    for (const EnchantCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case opens its own tree and closes it at the end, so no counter or hidden flag
        // carries over to the next one.
        Engine::PointerTo<Game::UINode> popup = OpenPopup();
        ASSERT_TRUE(popup);
        // As the popup opens: filled without material first.
        M().SetEnchantItem(1, c.level, c.exp, static_cast<int>(c.item));
        M().UpdateItemEnchantView(nullptr);
        const GPItem material = Material(c.material, 0);
        M().UpdateItemEnchantView(&material);
        const bool last = std::string(c.gaugeNode) == "after_gauge_bar_max";
        // A gauge at 0 hides itself; the full bar shows only for the last level, and then replaces the gauge.
        EXPECT_EQ(Hidden(popup, "after_gauge_bar_max"), !last);
        if (last) {
            EXPECT_TRUE(Hidden(popup, "after_gauge_bar"));
        }
        // No frame has run yet, so the counter still shows the level it starts from even though
        // its target is already set.
        EXPECT_EQ(NodeText(popup, "after_item_enchant"), std::to_string(c.level));
        Game::UITextbox* levelCounter = ViewAt<Game::UITextbox>(popup, "after_item_enchant");
        Game::UITextbox* percentCounter = ViewAt<Game::UITextbox>(popup, "after_item_enchant_txt");
        Game::UIBarGauge* gauge = ViewAt<Game::UIBarGauge>(popup, c.gaugeNode);
        ASSERT_TRUE(levelCounter != nullptr && percentCounter != nullptr && gauge != nullptr);
        // The expected text doubles as the number: "2" is read as 2.0 and compared with the
        // counter's target.
        EXPECT_EQ(levelCounter->GetNumberTarget(), std::stof(c.level1s));
        EXPECT_EQ(percentCounter->GetNumberTarget(), static_cast<float>(c.percentTarget));
        EXPECT_NEAR(gauge->GetTargetValue(), c.gaugeTarget, 1e-6f);
        // Tells apart two cases with the same target of 1.0: the grade-2 item's gauge wraps to
        // empty for the next level, while the last level's bar has no next one and stays full.
        EXPECT_EQ(gauge->GetKeepFull(), last);
        EXPECT_EQ(NodeText(popup, "txt_item_value_enchant"), c.gold);
        RunFrames(5);
        // The level changes when the percentage passes 100. The first case runs from 50 to 150 and
        // passes it half way, so it already shows 1; the grade-2 case runs from 50 to 100, gets
        // there only at the end and still shows its old level.
        EXPECT_EQ(NodeText(popup, "after_item_enchant"), c.levelAtHalf);
        // Eleven frames in all carry the count past its full second, so the values below are
        // final.
        RunFrames(6);
        EXPECT_EQ(NodeText(popup, "after_item_enchant"), c.level1s);
        // Only the part above the full hundreds is shown, so 150 reads 50 and 100 reads 0, except
        // at the last level, where 100 stays.
        EXPECT_EQ(NodeText(popup, "after_item_enchant_txt"), c.percent1s);
        EXPECT_NEAR(Gauge(popup, c.gaugeNode), c.gauge1s, 1e-4f);
        Game::Action::CloseUIFile(popup);
    }
}

TEST_F(GameEnchantPopupTest, AnItemAtTheLastLevelChangesOnlyThePanels) {
    StartWithItems();
    Engine::PointerTo<Game::UINode> popup = OpenPopup();
    // Level 5 is the last one, so there is no next level for the after side to count to.
    M().SetEnchantItem(1, 5, 0, static_cast<int>(kGrade1));
    M().UpdateItemEnchantView(nullptr);
    for (const char* name : {"after_item_enchant", "after_item_enchant_txt", "txt_item_value_enchant"}) {
        // Marker texts reveal any write: if the update touched one of these nodes, "kept" would be
        // gone.
        NodeOf(popup, name)->SetText(U32("kept"));
    }
    const GPItem material = Material(kMaterial3, 2);
    M().UpdateItemEnchantView(&material);
    // Long enough for a whole count to finish, so a counter started by mistake would have
    // overwritten its marker.
    RunFrames(11);
    EXPECT_EQ(M().GetEnchantMaterialUid(), kMaterialUid);
    EXPECT_EQ(M().GetEnchantMaterialTemplateId(), static_cast<int>(kMaterial3));
    EXPECT_FALSE(Hidden(popup, "material_enchant_item"));
    EXPECT_TRUE(Hidden(popup, "no_material"));
    // The before side is still filled for such an item; only the after side and the price are left
    // alone.
    EXPECT_EQ(NodeText(popup, "before_item_enchant"), "5");
    for (const char* name : {"after_item_enchant", "after_item_enchant_txt", "txt_item_value_enchant"}) {
        EXPECT_EQ(NodeText(popup, name), "kept") << name;
    }
}

TEST_F(GameEnchantPopupTest, AnEnchantAnswerBelowTheLastLevelFillsThePopupAgainWithoutMaterial) {
    StartWithItems();
    constexpr uint64_t kEnchanted = 0x300000001ull;
    GCItemPool& pool = GCItemPool::GetInstance();
    GPItem* item = pool.Acquire(true);
    ASSERT_NE(item, nullptr);
    item->SetUID(kEnchanted);
    item->SetTemplateID(kGrade1);
    item->SetLevel(2);
    // The item goes into the pool under the same uid that the answer carries, which ties the
    // answer to an owned item as well as to the popup.
    ASSERT_TRUE(pool.Add(item, true));
    Engine::PointerTo<Game::UINode> popup = OpenPopup();
    ASSERT_TRUE(popup);
    // The popup is given its own level and points, separate from the pool's item, so the new level
    // read below shows that the answer reached the popup too.
    M().SetEnchantItem(kEnchanted, 2, 10, static_cast<int>(kGrade1));
    const GPItem material = Material(kMaterial1, 3);
    M().UpdateItemEnchantView(&material);
    // Makes sure a material is chosen beforehand; otherwise the 0 expected after the answer would
    // prove nothing.
    ASSERT_EQ(M().GetEnchantMaterialUid(), kMaterialUid);

    // Level 3 with 40 points; the consumed material's entry is left empty.
    PacketBuilder answer(2161, 29 + 32);
    // The first argument is the byte offset: the uid fills bytes 6 to 13, the level is byte 14 and
    // the points are the two bytes from 15.
    answer.U64(6, kEnchanted).U8(14, 3).U16(15, 40).U64(21, 500);
    // The packet goes straight to its handler, so no connection is needed.
    GCPacketParser::OnPacket2161(GPPacketView(answer.Data(), answer.Size()));
    RunFrames(3);
    EXPECT_EQ(M().GetEnchantItemLevel(), 3);
    EXPECT_EQ(M().GetEnchantMaterialUid(), 0u) << "the popup is filled without material";
    EXPECT_TRUE(Hidden(popup, "material_enchant_item"));
    EXPECT_FALSE(Hidden(popup, "no_material"));
    // The before side now shows the level from the answer, 3 instead of 2, so the popup was filled
    // again and not just cleared of its material.
    EXPECT_EQ(NodeText(popup, "before_item_enchant"), "3");
    // The pool is a singleton that outlives the test, so the item is taken out again and cannot
    // turn up in a later one.
    pool.RemoveAndRelease(item, true);
}

// The rows' marks themselves are the material list's (its own tests open it with rows).
TEST_F(GameEnchantPopupTest, ClearingTheMaterialMarksWithoutAListDoesNothing) {
    StartWithItems();
    // No list has been opened, so the call has to cope with a missing view.
    M().ClearEnchantMaterialMarks();
    // The view is still absent afterwards: clearing the marks must not create a list.
    EXPECT_FALSE(M().GetItemEnchantScrollView());
}

} // namespace
