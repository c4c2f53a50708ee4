// The hero spawn list of the play in progress over packed entries built byte by byte.
#include "Game/data/records/GCGame.h"
#include "Game/data/records/GCHeroSpawnList.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// A packed 64-byte entry whose every field has a value of its own.
std::vector<uint8_t> PackedSpawnEntry(uint32_t templateId) {
    std::vector<uint8_t> bytes(GCHeroSpawnEntry::kPackedSize, 0);
    auto put = [&bytes](size_t at, const void* value, size_t size) {
        std::memcpy(bytes.data() + at, value, size);
    };
    const int16_t level = -7;
    const uint32_t items[4] = {1001, 1002, 1003, 1004};
    const int16_t stats[4] = {-11, 12, -13, 14};
    const float scale = 1.25f;
    put(0, &templateId, 4);
    bytes[4] = 9;
    put(5, &level, 2);
    for (int i = 0; i < 4; ++i) {
        put(7 + 4 * i, &items[i], 4);
        put(23 + 2 * i, &stats[i], 2);
    }
    put(31, &scale, 4);
    bytes[35] = 3;
    bytes[36] = 0xEE;
    for (size_t i = 0; i < GCHeroSpawnEntry::kUnitFlagCount; ++i) {
        bytes[37 + i] = static_cast<uint8_t>(0x40 + i);
    }
    return bytes;
}

// The packet's list: a u32 count, then the entries.
std::vector<uint8_t> PackedSpawnList(uint32_t count, int entries) {
    std::vector<uint8_t> bytes(4, 0);
    std::memcpy(bytes.data(), &count, 4);
    for (int i = 0; i < entries; ++i) {
        const std::vector<uint8_t> entry = PackedSpawnEntry(500 + static_cast<uint32_t>(i));
        bytes.insert(bytes.end(), entry.begin(), entry.end());
    }
    return bytes;
}

TEST(GCHeroSpawnListTest, AnEntryReadsEveryPackedFieldAtItsOffset) {
    const std::vector<uint8_t> packed = PackedSpawnEntry(4242);
    GCHeroSpawnEntry entry;
    entry.CopyFrom(packed.data());
    EXPECT_EQ(entry.GetTemplateId(), 4242u);
    EXPECT_EQ(entry.GetEnchant(), 9);
    EXPECT_EQ(entry.GetLevel(), -7);
    EXPECT_EQ(entry.GetItemAttack(), 1001u);
    EXPECT_EQ(entry.GetItemDefence(), 1002u);
    EXPECT_EQ(entry.GetItemMaxHp(), 1003u);
    EXPECT_EQ(entry.GetItemAttackSpeed(), 1004u);
    EXPECT_EQ(entry.GetItemCritical(), -11);
    EXPECT_EQ(entry.GetItemBlock(), 12);
    EXPECT_EQ(entry.GetItemCounterattack(), -13);
    EXPECT_EQ(entry.GetItemIntelligence(), 14);
    EXPECT_FLOAT_EQ(entry.GetModelScale(), 1.25f);
    EXPECT_EQ(entry.GetFormationPosition(), 3);
    EXPECT_EQ(entry.GetExtra(), 0xEE);
    EXPECT_EQ(std::memcmp(entry.GetUnitFlags(), packed.data() + 37, GCHeroSpawnEntry::kUnitFlagCount), 0);
}

struct SpawnListCase {
    uint32_t count;
    int entries;
    uint32_t kept;
};

TEST(GCHeroSpawnListTest, TheListKeepsAtMostFiveEntriesAndNothingBeyondItsCount) {
    const std::vector<SpawnListCase> cases = {{0, 0, 0}, {3, 3, 3}, {5, 5, 5}, {7, 7, 5}, {4, 2, 2}};
    for (const SpawnListCase& c : cases) {
        SCOPED_TRACE(c.count);
        GCGame game;
        GCHeroSpawnList& list = game.GetHeroSpawnList();
        const std::vector<uint8_t> packed = PackedSpawnList(c.count, c.entries);
        EXPECT_EQ(list.CopyFrom(packed.data(), packed.size()), c.count);
        EXPECT_EQ(list.GetCount(), c.kept);
        for (int i = 0; i < static_cast<int>(c.kept); ++i) {
            ASSERT_NE(list.GetEntry(i), nullptr) << i;
            EXPECT_EQ(list.GetEntry(i)->GetTemplateId(), 500u + static_cast<uint32_t>(i));
        }
        EXPECT_EQ(list.GetEntry(static_cast<int>(c.kept)), nullptr);
        EXPECT_EQ(list.GetEntry(-1), nullptr);
        list.Clear();
        EXPECT_EQ(list.GetCount(), 0u);
        EXPECT_EQ(list.GetEntry(0), nullptr);
    }
}

} // namespace
