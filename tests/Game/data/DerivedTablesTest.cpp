/*
 * Covers the bounds, duplicate ids and clearing of three tables that are filled by hand, without
 * loading master data. Each offers lookup by id beside a second key, either a grid place or a
 * sequence number. Where two records compete for one key, the first keeps it.
 */
#include "Game/data/records/GCItemCollectionTable.h"
#include "Game/data/records/GCStageTable.h"
#include "Game/data/records/GPStageProgress.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The grid has 30 areas of 54 stages. A place outside it is refused, and its id does not enter the
// map either, so stage 1 is not found.
TEST(GCStageTable, GridPlacesAndTheIdMap) {
    auto table = std::make_unique<GCStageTable>();
    EXPECT_FALSE(table->SetStage(30, 0, 1, 0, 0, 0));
    EXPECT_FALSE(table->SetStage(0, 54, 1, 0, 0, 0));
    EXPECT_FALSE(table->SetStage(-1, 0, 1, 0, 0, 0));
    EXPECT_EQ(table->FindStage(1), nullptr);

    EXPECT_TRUE(table->SetStage(2, 3, 1101, 7, 8, 9));
    EXPECT_TRUE(table->SetStage(4, 5, 1101, 0, 0, 0)); // same id: the map keeps the first place
    const GPMDBStageMapTemplate* first = table->GetStage(2, 3);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(table->FindStage(1101), first);
    // The record stores its place counted from 1: grid place (2, 3) reads as area 3, stage 4.
    EXPECT_EQ(first->GetArea(), 3u);
    EXPECT_EQ(first->GetStage(), 4u);
    EXPECT_EQ(first->GetFormHeroID3(), 9u);
    EXPECT_EQ(first->GetSecondKey(), 0);
    EXPECT_EQ(table->GetStage(4, 5)->GetStageID(), 1101u);
    EXPECT_EQ(table->GetStage(29, 54), nullptr);

    EXPECT_TRUE(table->SetFlag2(2, 3, 1));
    EXPECT_FALSE(table->SetFlag1(30, 3, 1));
    table->ClearStages();
    EXPECT_EQ(table->FindStage(1101), nullptr);
    // A cleared place still returns a record, with id 0; null is kept for places outside the grid.
    EXPECT_EQ(table->GetStage(2, 3)->GetStageID(), 0u);
    EXPECT_TRUE(table->IsFlag2Set(2, 3)); // flags come from the login answer, not the master data
    table->Reset();
    EXPECT_FALSE(table->IsFlag2Set(2, 3));
}

// This grid has 20 rows of 54 places, and it too stores the row from 1, so index 19 reads as row
// 20.
TEST(GCItemCollectionTable, GridPlacesAndTheIdMap) {
    auto table = std::make_unique<GCItemCollectionTable>();
    EXPECT_FALSE(table->SetEntry(20, 0, 1, 0, 0, 0));
    EXPECT_FALSE(table->SetEntry(0, -1, 1, 0, 0, 0));
    EXPECT_TRUE(table->SetEntry(19, 53, 77, 1, 2, 3));
    EXPECT_EQ(table->FindEntry(77), table->GetEntry(19, 53));
    EXPECT_EQ(table->GetEntry(19, 53)->GetRow(), 20u);
    EXPECT_EQ(table->GetEntry(19, 53)->GetValue2(), 2u);
    EXPECT_EQ(table->GetEntry(20, 0), nullptr);
    table->ClearEntries();
    EXPECT_EQ(table->FindEntry(77), nullptr);
    EXPECT_EQ(table->GetEntry(19, 53)->GetID(), 0u);
}

// AddStage gives 1 for a new id and 0 for a known one, in which case the first record stays: 1101
// keeps 1102 as its next id, not 9999.
TEST(GPStageProgress, RegistersStagesByIdAndSequence) {
    GPStageProgress progress;
    EXPECT_EQ(progress.AddStage(1101, 1102, 1, 2), 1);
    EXPECT_EQ(progress.AddStage(1101, 9999, 5, 1), 0);
    EXPECT_EQ(progress.AddStage(1102, 0, 0, -1), 1); // sequence 0: by id only
    EXPECT_EQ(progress.AddStage(1103, 0, 1, 1), 1);  // a second stage of sequence 1 stays reachable by id
    ASSERT_NE(progress.FindStage(1101), nullptr);
    EXPECT_EQ(progress.FindStage(1101)->nextID, 1102u);
    EXPECT_EQ(progress.FindStageBySequence(1), progress.FindStage(1101));
    EXPECT_EQ(progress.FindStageBySequence(0), nullptr);
    // The kind is held as an unsigned 16-bit number, so -1 reads back as 0xFFFF.
    EXPECT_EQ(progress.FindStage(1102)->kind, 0xFFFF);
    EXPECT_EQ(progress.GetStageCount(), 3);

    uint8_t clears[450] = {};
    uint8_t stars[450] = {};
    // The progress keeps the pointers and does not copy the arrays, so the caller's arrays must
    // outlive their use. Clear drops the stages but leaves these pointers in place.
    progress.SetProgressArrays(clears, stars);
    progress.Clear();
    EXPECT_EQ(progress.GetStageCount(), 0);
    EXPECT_EQ(progress.FindStageBySequence(1), nullptr);
    EXPECT_EQ(progress.GetClearCounts(), clears);
    // The id is accepted again, so Clear emptied the id lookup as well as the count.
    EXPECT_EQ(progress.AddStage(1101, 0, 1, 2), 1);
}

} // namespace
