#include "MasterDataFixture.h"

#include "Game/data/rules/GPGameUtil.h"
#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBItemTemplate.h"
#include "Game/data/mdb/GPMDBSkillRecords.h"
#include "Game/protocol/core/GPWire.h"

namespace MasterData {
namespace {

using MasterDataHostileTest = MasterDataTest;

// One record in every section, so that every kind of table is on the way of a cut.
MasterDataWriter OneOfEach() {
    MasterDataWriter w;
    w.SetAccountExp({1, 2}).SetHeroExp({3});
    for (int section = 1; section <= MasterDataWriter::kSectionCount; ++section) {
        MasterDataRecord& record = w.Add(section).U8(0, static_cast<uint8_t>(section));
        if (MasterDataWriter::RecordSize(section) >= 8) {
            record.U32(4, 1);
        }
    }
    return w;
}

TEST_F(MasterDataHostileTest, TruncationAnywhereGivesFalse) {
    const MasterDataWriter writer = OneOfEach();
    const std::vector<uint8_t> whole = writer.Build();
    ASSERT_TRUE(LoadBytes(whole));

    std::vector<size_t> cuts = {0, 1, 2, 3};
    for (const size_t end : writer.UnitEnds()) {
        cuts.push_back(end);     // at a unit boundary
        cuts.push_back(end - 1); // inside the unit that ends here
        cuts.push_back(end + 1);
    }
    cuts.push_back(whole.size() - 1); // inside the trailer
    for (const size_t cut : cuts) {
        if (cut >= whole.size()) {
            continue;
        }
        ResetTables();
        const std::vector<uint8_t> cutBytes(whole.begin(), whole.begin() + static_cast<long>(cut));
        EXPECT_FALSE(LoadBytes(cutBytes)) << "cut at " << cut;
        EXPECT_FALSE(Manager().IsLoaded());
    }
}

TEST_F(MasterDataHostileTest, CountsBeyondTheFileFailAtOnce) {
    struct Case {
        int section;
        int32_t count;
        bool loads;
    };
    const Case cases[] = {
        {8, 2147483647, false}, // would be 1.6 TB of items: refused before any allocation
        {5, 3, false},          // one record short
        {1, -1, true},          // below 1: no records, and the records written are... none here
        {8, INT32_MIN, true},   {35, -7, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section);
        ResetTables();
        MasterDataWriter w;
        if (c.count > 0) {
            for (int i = 0; i < 2; ++i) {
                w.Add(c.section).U32(0, static_cast<uint32_t>(i + 1));
            }
        }
        w.SetCount(c.section, c.count);
        EXPECT_EQ(Load(w), c.loads);
    }
}

TEST_F(MasterDataHostileTest, ExperienceCountsBeyondTheFileFail) {
    MasterDataWriter w;
    w.SetAccountExp({1, 2, 3});
    std::vector<uint8_t> bytes = w.Build();
    // Rewrite the account count (the first unit) to 0xFFFFFFF0 under the scramble.
    uint8_t count[4];
    GPWire::StoreU32(count, 0xFFFFFFF0u);
    GPGameUtil::Scramble(count, 4);
    std::memcpy(bytes.data(), count, 4);
    EXPECT_FALSE(LoadBytes(bytes));
}

TEST_F(MasterDataHostileTest, NegativeCountsReadAsEmptySections) {
    MasterDataWriter empty;
    for (int section = 1; section <= MasterDataWriter::kSectionCount; ++section) {
        empty.SetCount(section, section % 2 == 0 ? -section : INT32_MIN + section);
    }
    EXPECT_TRUE(Load(empty));
    EXPECT_TRUE(Manager().GetItemTemplateTable().GetMap().empty());

    // A record behind a negative count is not a record: its bytes are read as the counts that follow.
    ResetTables();
    MasterDataWriter behind;
    AddItem(behind, 1);
    behind.SetCount(8, -1);
    Load(behind);
    EXPECT_EQ(Manager().FindItemTemplate(1), nullptr);
}

// Duplicates in every kind of container are freed (LeakSanitizer checks it at exit), and the tables keep
// the first record.
TEST_F(MasterDataHostileTest, DuplicatesInEveryKindOfTableAreFreed) {
    MasterDataWriter w;
    AddFormationPosition(w, 1, 1);
    AddFormationPosition(w, 1, 1);
    AddFormationPosition(w, 2, 1);
    AddHero(w, 7).Text(8, "first");
    AddHero(w, 7).Text(8, "second");
    AddHero(w, 8);
    AddSkill(w, 1);
    AddSkill(w, 1);
    AddSkill(w, 2);
    AddAbnormal(w, 1, 1, 0);
    AddAbnormal(w, 1, 2, 0);
    AddAbnormal(w, 2, 2, 0);
    w.Add(13).U32(0, 1);
    w.Add(13).U32(0, 1);
    AddQuest(w, 1, 1);
    AddQuest(w, 1, 1);
    w.Add(32).U32(0, 1).I16(4, 1);
    w.Add(32).U32(0, 1).I16(4, 1);
    w.Add(35).U32(0, 1).U32(4, 1);
    w.Add(35).U32(0, 1).U32(4, 1);
    AddStageMap(w, 1, 1, 1101, 0);
    AddStageMap(w, 1, 2, 1101, 0);
    AddStageMap(w, 1, 3, 1103, 0);
    EXPECT_TRUE(Load(w));
    EXPECT_STREQ(Manager().FindHeroTemplate(7)->GetName(), "first");
    EXPECT_EQ(Manager().FindSkillTemplate(2)->GetModuleCount(), 1);
    EXPECT_EQ(Manager().GetArenaRewardRanges(1)->size(), 1u);
    EXPECT_EQ(Manager().FindStageMap(1101)->GetStage(), 1u);
    EXPECT_EQ(GCStageTable::GetInstance().GetStage(0, 1)->GetStageID(),
              0u); // the refused record placed nothing
}

TEST_F(MasterDataHostileTest, GarbageNeverCrashes) {
    // Pseudo-random files of many lengths, descrambled by the build word.
    uint32_t state = 12345;
    for (int round = 0; round < 200; ++round) {
        std::vector<uint8_t> bytes(static_cast<size_t>(round * 37 % 3000));
        for (uint8_t& b : bytes) {
            state = state * 1103515245u + 12345u;
            b = static_cast<uint8_t>(state >> 16);
        }
        // Small counts now and then, so that records are read too.
        for (size_t at = 0; at + 4 <= bytes.size() && at < 200; at += 4) {
            if (bytes[at] % 3 == 0) {
                uint8_t small[4];
                GPWire::StoreU32(small, bytes[at] % 4);
                GPGameUtil::Scramble(small, 4);
                std::memcpy(bytes.data() + at, small, 4);
            }
        }
        Manager().LoadFromMemory(bytes.data(), bytes.size());
        Manager().Clear();
    }
    EXPECT_FALSE(Manager().LoadFromMemory(nullptr, 100));
}

} // namespace
} // namespace MasterData
