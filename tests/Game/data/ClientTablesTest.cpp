/*
 * Checks the stage table and the costume list on their own, then the stage and collection tables
 * through a real load and reload of master data. The tables are grids addressed by zero-based
 * place, with a map from id to place beside them. Flags belong to the place and not to the stage,
 * which decides what a reload keeps and what an id lookup finds afterwards.
 */
#include "Game/data/records/GCCostumeList.h"
#include "Game/data/records/GCItemCollectionTable.h"
#include "Game/data/records/GCStageTable.h"
#include "tests/Game/data/MasterDataFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Flags are set by place and can be read by stage id. An id that was never placed, such as 1103,
// reads as not set.
TEST(GCStageTable, FlagsByPlaceAndByStageID) {
    auto table = std::make_unique<GCStageTable>();
    ASSERT_TRUE(table->SetStage(2, 3, 1101, 0, 0, 0));
    ASSERT_TRUE(table->SetStage(29, 53, 1102, 0, 0, 0));
    EXPECT_FALSE(table->IsFlag2SetByStageID(1101));
    table->SetFlag2(2, 3, 1);
    EXPECT_TRUE(table->IsFlag2SetByStageID(1101));
    EXPECT_FALSE(table->IsFlag2SetByStageID(1103));
    table->SetFlag2(29, 53, 1);
    EXPECT_TRUE(table->IsFlag2SetByStageID(1102));

    EXPECT_FALSE(table->AnyNewMark());
    // Writes all three flags in every place, so the second flag set at (29, 53) above is
    // overwritten with 0.
    table->SetAllFlags(1, 0, 1);
    EXPECT_TRUE(table->AnyNewMark());
    EXPECT_TRUE(table->IsFlag1Set(0, 0));
    EXPECT_FALSE(table->IsFlag2Set(29, 53));
    table->ClearAreaNewMarks(2);
    // Areas 30 and -1 lie outside the grid; clearing them changes nothing, and only area 2 loses
    // its marks.
    table->ClearAreaNewMarks(30);
    table->ClearAreaNewMarks(-1);
    for (int stage = 0; stage < GCStageTable::kStageCount; ++stage) {
        EXPECT_FALSE(table->IsThirdFlagSet(2, stage));
        EXPECT_TRUE(table->IsThirdFlagSet(1, stage));
        EXPECT_TRUE(table->IsThirdFlagSet(3, stage));
    }
    // The last area's marks are found as well as the first's.
    for (int area = 0; area + 1 < GCStageTable::kAreaCount; ++area) {
        table->ClearAreaNewMarks(area);
    }
    EXPECT_TRUE(table->AnyNewMark());
    table->ClearAreaNewMarks(GCStageTable::kAreaCount - 1);
    EXPECT_FALSE(table->AnyNewMark());
    // A single mark in the very last place is enough for AnyNewMark, so its search has to cover
    // the whole grid.
    ASSERT_TRUE(table->SetFlag3(29, 53, 1));
    EXPECT_TRUE(table->AnyNewMark());
    table->ClearAreaNewMarks(29);
    for (int area = 0; area < GCStageTable::kAreaCount; ++area) {
        EXPECT_FALSE(table->IsThirdFlagSet(area, 0)) << area;
    }
    EXPECT_FALSE(table->IsThirdFlagSet(30, 0));
}

// Id 0 takes up an entry and Find returns it, but Contains denies it. With ids 1 to 198 that makes
// 199 entries, and a further Add is dropped without changing the list.
TEST(GCCostumeList, HoldsAtMost199) {
    GCCostumeList list;
    list.Add(0, 5);
    EXPECT_FALSE(list.Contains(0));
    ASSERT_NE(list.Find(0), nullptr);
    for (uint32_t id = 1; id < 199; ++id) {
        list.Add(id, id);
    }
    EXPECT_EQ(list.GetCount(), 199);
    list.Add(500, 1);
    EXPECT_EQ(list.GetCount(), 199);
    EXPECT_FALSE(list.Contains(500));
    EXPECT_TRUE(list.Contains(198));
    GCCostume* costume = list.Find(42);
    ASSERT_NE(costume, nullptr);
    // Find hands out the stored entry itself, so the change is seen by the next lookup.
    costume->SetValue(7);
    EXPECT_EQ(list.Find(42)->GetValue(), 7u);
    EXPECT_EQ(list.Find(999), nullptr);
    list.Clear();
    EXPECT_FALSE(list.Contains(42));
}

using ClientTablesReloadTest = MasterData::MasterDataTest;

TEST_F(ClientTablesReloadTest, AReloadRebuildsTheGridsAndKeepsTheFlags) {
    MasterData::MasterDataWriter first;
    MasterData::AddStageMap(first, 1, 2, 1101, 0);
    // Places in the file count from 1, so area 3, stage 4 lands at grid place (2, 3).
    MasterData::AddStageMap(first, 3, 4, 1201, 1);
    first.Add(7).U32(0, 1).U32(4, 2).U32(8, 77);
    ASSERT_TRUE(Load(first));
    GCStageTable& stages = GCStageTable::GetInstance();
    GCItemCollectionTable& collection = GCItemCollectionTable::GetInstance();
    ASSERT_NE(stages.FindStage(1201), nullptr);
    stages.SetFlag2(2, 3, 1);
    EXPECT_TRUE(stages.IsFlag2SetByStageID(1201));
    EXPECT_EQ(collection.FindEntry(77), collection.GetEntry(0, 1));

    // The second file moves stage 1201 and drops the rest.
    MasterData::MasterDataWriter second;
    MasterData::AddStageMap(second, 5, 6, 1201, 0);
    Manager().Clear();
    ASSERT_TRUE(Load(second));
    EXPECT_EQ(stages.FindStage(1101), nullptr);
    EXPECT_EQ(stages.GetStage(0, 1)->GetStageID(), 0u);
    EXPECT_EQ(stages.GetStage(2, 3)->GetStageID(), 0u);
    EXPECT_EQ(stages.FindStage(1201), stages.GetStage(4, 5));
    EXPECT_EQ(collection.FindEntry(77), nullptr);
    EXPECT_TRUE(stages.IsFlag2Set(2, 3)); // the login answer's flags stay
    // Stage 1201 now sits at (4, 5), where no flag was set. The flag stayed behind at (2, 3), so
    // the same id reads differently after the reload.
    EXPECT_FALSE(stages.IsFlag2SetByStageID(1201));
}

} // namespace
