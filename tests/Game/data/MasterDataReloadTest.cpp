/*
 * These tests load the tables more than once and check that no data of an earlier load is left and
 * that a concurrent reader never meets a partly built state. Besides the manager they look at
 * singleton tables that are filled from the same file. The order is always Clear, then Load.
 */
#include "MasterDataFixture.h"

#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBSkillRecords.h"

#include <atomic>
#include <thread>

namespace MasterData {
namespace {

using MasterDataReloadTest = MasterDataTest;

TEST_F(MasterDataReloadTest, DerivedTablesHoldOnlyTheSecondFile) {
    MasterDataWriter first;
    for (uint32_t i = 1; i <= 10; ++i) {
        AddFormationPosition(first, i, 2, 1000.0f);
    }
    AddStageMap(first, 1, 1, 1101, 1);
    first.Add(7).U32(0, 1).U32(4, 1).U32(8, 77);
    AddStage(first, 1101, 1102, 1);
    AddStage(first, 1102, 1103, 2);
    AddStage(first, 1103, 0, 3);
    ASSERT_TRUE(Load(first));
    // Without ten entries here, the later count of 3 would not prove that old ones were removed.
    ASSERT_EQ(GPFormationPositionTable::GetInstance().GetCount(2), 10);
    // These flags are set by hand and do not come from the file, so they must outlast the reload.
    GCStageTable::GetInstance().SetFlag1(0, 0, 1);
    GCStageTable::GetInstance().SetFlag3(5, 5, 1);

    MasterDataWriter second;
    for (uint32_t i = 1; i <= 3; ++i) {
        AddFormationPosition(second, i, 2, 2000.0f);
    }
    AddStageMap(second, 2, 2, 2001, 1);
    AddStage(second, 2001, 2002, 1);
    AddStage(second, 2002, 0, 2);
    Manager().Clear();
    ASSERT_TRUE(Load(second));

    const GPFormationPositionTable& positions = GPFormationPositionTable::GetInstance();
    ASSERT_EQ(positions.GetCount(2), 3);
    EXPECT_FLOAT_EQ(positions.GetPosition(2, 1)->GetXArray()[0], 2000.0f);
    EXPECT_EQ(positions.GetPosition(2, 4), nullptr);

    const GPStageProgress& progress = GPStageProgress::GetInstance();
    EXPECT_EQ(progress.GetStageCount(), 2);
    EXPECT_EQ(progress.FindStage(1101), nullptr);
    EXPECT_EQ(progress.FindStageBySequence(1)->id, 2001u);
    EXPECT_EQ(progress.FindStageBySequence(3), nullptr);

    const GCStageTable& stages = GCStageTable::GetInstance();
    EXPECT_EQ(stages.FindStage(1101), nullptr);
    // An unfilled cell is still an object, with stage id 0, not a null pointer.
    EXPECT_EQ(stages.GetStage(0, 0)->GetStageID(), 0u);
    // Keys in the file start at 1 and cells at 0, so map record (2, 2) lands in cell (1, 1).
    EXPECT_EQ(stages.FindStage(2001), stages.GetStage(1, 1));
    EXPECT_TRUE(stages.IsFlag1Set(0, 0));
    EXPECT_TRUE(stages.IsThirdFlagSet(5, 5));
    EXPECT_EQ(GCItemCollectionTable::GetInstance().FindEntry(77), nullptr);
    EXPECT_EQ(GCItemCollectionTable::GetInstance().GetEntry(0, 0)->GetID(), 0u);
}

// A reader on another thread looks things up while the tables are cleared and loaded twenty times; every
// answer is either absent or whole, and ASan sees no record used after it was freed.
TEST_F(MasterDataReloadTest, ReadersSeeNoHalfTables) {
    MasterDataWriter w;
    AddSkill(w, 100);
    for (uint32_t id = 1; id <= 5; ++id) {
        AddEffect(w, 200 + id).U32(6, id);
        AddAbnormal(w, id, 100, 200 + id).U32(20, id);
    }
    for (uint32_t id = 1; id <= 300; ++id) {
        AddHero(w, id, 1, 3).U32(269, 100).U32(172, id);
        AddItem(w, id);
    }
    ASSERT_TRUE(Load(w));
    const int64_t expectedSum = Manager().SumHeroTemplateValues(300);
    // The reader takes a sum of 0 as "tables cleared", so the full sum must differ from it.
    ASSERT_NE(expectedSum, 0);

    std::atomic<bool> done{false};
    std::atomic<int> whole{0};
    std::atomic<int> broken{0};
    std::thread reader([&] {
        while (!done.load()) {
            {
                // One lock spans all lookups of this block, so they see the same load, and the
                // pointers must not be used after it ends.
                const GPMDBManager::TableLock lock(Manager());
                const GPMDBSkillTemplate* skill = Manager().FindSkillTemplate(100);
                if (skill != nullptr) {
                    bool ok = skill->GetModuleCount() == 5;
                    // The loop runs only if the count is 5, so GetModule is not asked for a module
                    // that is not there.
                    for (int i = 0; ok && i < 5; ++i) {
                        ok = skill->GetModule(i)->GetEffect() != nullptr;
                    }
                    ok = ok && Manager().GetItemTemplateTable().GetMap().size() == 300;
                    const GPMDBHeroTemplateS* hero = Manager().FindHeroTemplate(300);
                    ok = ok && hero != nullptr && hero->GetPhysicalAttack() == 300;
                    (ok ? whole : broken).fetch_add(1);
                }
            }
            // This call is outside the lock's scope, so a reload may come between it and the
            // checks above.
            const int64_t sum = Manager().SumHeroTemplateValues(300);
            if (sum != 0 && sum != expectedSum) {
                broken.fetch_add(1);
            }
        }
    });
    for (int round = 0; round < 20; ++round) {
        Manager().Clear();
        // A failing ASSERT would return while the thread is still joinable, and its destructor
        // would then end the program. EXPECT lets the test reach join.
        EXPECT_TRUE(Manager().Load(kFileName));
    }
    // The reader may not have been scheduled during the rounds; the tables stay loaded, so it sees them
    // whole at least once before it stops.
    while (whole.load() == 0 && broken.load() == 0) {
        std::this_thread::yield();
    }
    // The flag must be set before join, or the reader would loop forever.
    done.store(true);
    reader.join();
    EXPECT_EQ(broken.load(), 0);
    EXPECT_GT(whole.load(), 0);
}

} // namespace
} // namespace MasterData
