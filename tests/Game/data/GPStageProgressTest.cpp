#include "Game/data/records/GPStageProgress.h"
#include "Game/data/records/GPUserInfo.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A chain 1101 -> 1102 -> 1103 of the latest-stage kind, a last stage 1104 of another kind, a stage at
// sequence 450 (beyond the arrays) and one with no sequence.
class GPStageProgressTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(progress.AddStage(1101, 1102, 1, 2), 1);
        ASSERT_EQ(progress.AddStage(1102, 1103, 2, 2), 1);
        ASSERT_EQ(progress.AddStage(1103, 1104, 3, 2), 1);
        ASSERT_EQ(progress.AddStage(1104, 0, 4, 1), 1);
        ASSERT_EQ(progress.AddStage(1450, 0, 450, 2), 1);
        ASSERT_EQ(progress.AddStage(9001, 0, 0, 2), 1);
    }

    void UseUser() { progress.SetProgressArrays(user->GetStageClearCounts(), user->GetStageStars()); }
    uint8_t* Clears() { return user->GetStageClearCounts(); }
    uint8_t* Stars() { return user->GetStageStars(); }

    GPStageProgress progress;
    std::unique_ptr<GPUserInfo> user = std::make_unique<GPUserInfo>();
};

TEST_F(GPStageProgressTest, WithoutArraysReadsAsNoProgressAndWritesNothing) {
    EXPECT_EQ(progress.IsStageOpen(1101), 1);
    EXPECT_EQ(progress.IsStageOpen(1102), 0);
    EXPECT_EQ(progress.GetStageStars(1101), -1);
    EXPECT_EQ(progress.GetClearCount(1101), 0);
    EXPECT_EQ(progress.AddClearCount(1101), 0);
    EXPECT_EQ(progress.SetStageStars(1101, 3), 0);
    EXPECT_EQ(progress.GetNextStageID(1102), 1101u);
    EXPECT_EQ(progress.GetLatestStage(), 1102u);
}

TEST_F(GPStageProgressTest, OpenStagesFollowThePreviousSequence) {
    UseUser();
    struct Case {
        uint32_t id;
        int open;
    };
    // Nothing cleared: only the first stage.
    for (const Case& c : {Case{1101, 1}, Case{1102, 0}, Case{1103, 0}, Case{9001, 0}, Case{7777, 0}}) {
        EXPECT_EQ(progress.IsStageOpen(c.id), c.open) << c.id;
    }
    Clears()[1] = 1;
    Clears()[449] = 1;
    for (const Case& c : {Case{1101, 1}, Case{1102, 1}, Case{1103, 0}, Case{1450, 0}}) {
        EXPECT_EQ(progress.IsStageOpen(c.id), c.open) << c.id;
    }
}

TEST_F(GPStageProgressTest, ClearCountsStopAtOneHundred) {
    UseUser();
    EXPECT_EQ(progress.AddClearCount(1102), 1);
    EXPECT_EQ(Clears()[2], 1);
    EXPECT_EQ(progress.GetClearCount(1102), 1);
    Clears()[2] = 99;
    EXPECT_EQ(progress.AddClearCount(1102), 1);
    EXPECT_EQ(progress.GetClearCount(1102), 100);
    EXPECT_EQ(progress.AddClearCount(1102), 1);
    EXPECT_EQ(progress.GetClearCount(1102), 100);
    EXPECT_EQ(progress.AddClearCount(7777), 0);
    EXPECT_EQ(progress.AddClearCount(9001), 0);
}

TEST_F(GPStageProgressTest, StarRules) {
    UseUser();
    struct Case {
        uint8_t stored;
        int stars;
        int result;
        uint8_t after;
    };
    const Case cases[] = {
        {2, 2, 0, 2}, // unchanged
        {3, 3, 1, 3}, // a repeated three is reported
        {3, 1, 1, 1}, // a lower value replaces it
        {0, 2, 1, 2}, {1, 0, 1, 0},
    };
    for (const Case& c : cases) {
        Stars()[3] = c.stored;
        EXPECT_EQ(progress.SetStageStars(1103, c.stars), c.result) << int(c.stored) << " <- " << c.stars;
        EXPECT_EQ(Stars()[3], c.after);
    }
    Stars()[3] = 0;
    EXPECT_EQ(progress.GetStageStars(1103), -1);
    Stars()[3] = 2;
    EXPECT_EQ(progress.GetStageStars(1103), 2);
    EXPECT_EQ(progress.GetStageStars(7777), -1);
    EXPECT_EQ(progress.SetStageStars(7777, 2), 0);
}

TEST_F(GPStageProgressTest, SequenceBeyondTheArraysIsNeverReadOrWritten) {
    UseUser();
    Clears()[449] = 7;
    Stars()[449] = 3;
    EXPECT_EQ(progress.IsStageOpen(1450), 0);
    EXPECT_EQ(progress.GetClearCount(1450), 0);
    EXPECT_EQ(progress.GetStageStars(1450), -1);
    EXPECT_EQ(progress.AddClearCount(1450), 0);
    EXPECT_EQ(progress.SetStageStars(1450, 1), 0);
    EXPECT_EQ(Clears()[449], 7);
    EXPECT_EQ(Stars()[449], 3);
}

TEST_F(GPStageProgressTest, LatestAndNextStage) {
    UseUser();
    struct Case {
        int clearedUpTo; // highest sequence with a clear, -1 for none
        uint32_t lastStage;
        uint32_t next;
        uint32_t latest;
    };
    const Case cases[] = {
        {-1, 1103, 1101, 1102}, // nothing cleared: sequence 1 (latest) and the first stage (next)
        {1, 1101, 1102, 1102},  {1, 1105, 1105, 1102}, // the last stage is not the highest cleared one
        {2, 1102, 1103, 1103},  {3, 1103, 1104, 1104},
        {4, 1104, 1104, 0}, // kind 1 has no latest stage; next 0 keeps the stage
        {0, 1104, 1101, 0}, // only index 0: no entry of sequence 0
        {5, 1104, 1101, 0}, // no entry of sequence 5
    };
    for (const Case& c : cases) {
        for (int i = 0; i < GPUserInfo::kStageArraySize; ++i) {
            Clears()[i] = i <= c.clearedUpTo ? 1 : 0;
        }
        EXPECT_EQ(progress.GetNextStageID(c.lastStage), c.next) << c.clearedUpTo;
        EXPECT_EQ(progress.GetLatestStage(), c.latest) << c.clearedUpTo;
    }
}

TEST_F(GPStageProgressTest, LatestStageWithoutSuccessorEntry) {
    GPStageProgress chain;
    ASSERT_EQ(chain.AddStage(2101, 2102, 1, 2), 1); // its next is not registered under sequence 2
    ASSERT_EQ(chain.AddStage(2201, 0, 3, 2), 1);
    chain.SetProgressArrays(Clears(), Stars());
    EXPECT_EQ(chain.GetLatestStage(), 0u);
    Clears()[3] = 1;
    EXPECT_EQ(chain.GetLatestStage(), 2201u); // no next: its own id
}

TEST_F(GPStageProgressTest, ClearEmptiesBothMapsForTheNextLoad) {
    UseUser();
    Clears()[1] = 1;
    progress.Clear();
    EXPECT_EQ(progress.GetStageCount(), 0);
    EXPECT_EQ(progress.IsStageOpen(1102), 0);
    EXPECT_EQ(progress.IsStageOpen(1101), 1);
    EXPECT_EQ(progress.GetNextStageID(1101), 1101u); // no entry of sequence 1 any more
    EXPECT_EQ(progress.AddStage(1102, 0, 2, 2), 1);
    EXPECT_EQ(progress.IsStageOpen(1102), 1);
}

} // namespace
