// The hero spawn lists of the play in progress over wave records whose entries are written byte by byte.
#include "Game/data/records/GCGame.h"
#include "Game/data/records/GCHeroSpawnList.h"
#include "Game/protocol/core/GPWeekDungeonWaveData.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace GCHeroSpawnListTests {

// A record starts with its count in 4 bytes, so entry i begins at 4 + 64 * i: entry 1 at 68.
constexpr size_t kEntryAt = 4;
constexpr size_t kEntrySize = 64;

// Packs entry i of the wave at its offsets, every field with a value of its own.
void PackEntry(GPWeekDungeonWaveData& wave, int i, uint32_t templateId) {
    uint8_t* bytes = wave.GetBytes() + kEntryAt + kEntrySize * static_cast<size_t>(i);
    // Fields sit at offsets such as 5, 23 and 31, where a typed pointer would be misaligned, so
    // each is copied as bytes.
    auto put = [bytes](size_t at, const void* value, size_t size) { std::memcpy(bytes + at, value, size); };
    // Negative values in the signed fields expose a read that drops the sign.
    const int16_t level = -7;
    const uint32_t items[4] = {1001, 1002, 1003, 1004};
    const int16_t stats[4] = {-11, 12, -13, 14};
    const float scale = 1.25f;
    put(0, &templateId, 4);
    bytes[4] = 9;
    put(5, &level, 2);
    for (int k = 0; k < 4; ++k) {
        // The items fall at 7, 11, 15 and 19 and the stats at 23, 25, 27 and 29, without padding
        // between them.
        put(7 + 4 * static_cast<size_t>(k), &items[k], 4);
        put(23 + 2 * static_cast<size_t>(k), &stats[k], 2);
    }
    put(31, &scale, 4);
    bytes[35] = 3;
    bytes[36] = 0xEE;
    for (size_t k = 0; k < GCHeroSpawnEntry::kUnitFlagCount; ++k) {
        // Flag k of entry i is 0x40 + k + i, so entry 1 starts with 0x41 and a read from the wrong
        // entry or offset shows. From 37 on, 27 bytes of the entry's 64 are left for flags.
        bytes[37 + k] = static_cast<uint8_t>(0x40 + k + static_cast<size_t>(i));
    }
}

// Count and entries are separate so that a record can claim more than was written. entries must
// stay within the record's room of five, or PackEntry writes past its end.
GPWeekDungeonWaveData Wave(uint32_t count, int entries) {
    GPWeekDungeonWaveData wave;
    std::memcpy(wave.GetBytes(), &count, 4);
    for (int i = 0; i < entries; ++i) {
        PackEntry(wave, i, 500 + static_cast<uint32_t>(i));
    }
    return wave;
}

TEST(GCHeroSpawnListTest, AnEntryReadsEveryPackedFieldAtItsOffset) {
    const GPWeekDungeonWaveData wave = Wave(1, 1);
    GCHeroSpawnList list;
    ASSERT_EQ(list.CopyFrom(&wave), 1u);
    const GCHeroSpawnEntry* entry = list.GetEntry(0);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->GetTemplateId(), 500u);
    EXPECT_EQ(entry->GetEnchant(), 9);
    EXPECT_EQ(entry->GetLevel(), -7);
    EXPECT_EQ(entry->GetItemAttack(), 1001u);
    EXPECT_EQ(entry->GetItemDefence(), 1002u);
    EXPECT_EQ(entry->GetItemMaxHp(), 1003u);
    EXPECT_EQ(entry->GetItemAttackSpeed(), 1004u);
    EXPECT_EQ(entry->GetItemCritical(), -11);
    EXPECT_EQ(entry->GetItemBlock(), 12);
    EXPECT_EQ(entry->GetItemCounterattack(), -13);
    EXPECT_EQ(entry->GetItemIntelligence(), 14);
    EXPECT_FLOAT_EQ(entry->GetModelScale(), 1.25f);
    EXPECT_EQ(entry->GetFormationPosition(), 3);
    EXPECT_EQ(entry->GetExtra(), 0xEE);
    EXPECT_EQ(
        std::memcmp(entry->GetUnitFlags(), wave.GetBytes() + kEntryAt + 37, GCHeroSpawnEntry::kUnitFlagCount),
        0);
}

struct SpawnListCase {
    uint32_t count;
    int entries;
    uint32_t kept;
};

TEST(GCHeroSpawnListTest, TheListKeepsAtMostFiveEntriesAndNothingBeyondItsCount) {
    // 0 and 3 entries; a full list; a count beyond the record's room is cut to five.
    const std::vector<SpawnListCase> cases = {{0, 0, 0}, {3, 3, 3}, {5, 5, 5}, {7, 5, 5}};
    for (const SpawnListCase& c : cases) {
        SCOPED_TRACE(c.count);
        GCGame game;
        GCHeroSpawnList* list = game.GetSlotDetail(0);
        ASSERT_NE(list, nullptr);
        const GPWeekDungeonWaveData wave = Wave(c.count, c.entries);
        // CopyFrom answers with the count of the wave as it stands, 7 in the last case, while
        // GetCount gives the number kept, 5.
        EXPECT_EQ(list->CopyFrom(&wave), c.count);
        EXPECT_EQ(list->GetCount(), c.kept);
        for (int i = 0; i < static_cast<int>(c.kept); ++i) {
            ASSERT_NE(list->GetEntry(i), nullptr) << i;
            EXPECT_EQ(list->GetEntry(i)->GetTemplateId(), 500u + static_cast<uint32_t>(i));
            EXPECT_EQ(list->GetEntry(i)->GetUnitFlags()[0], 0x40 + i);
        }
        // The first place past the kept count is null, whether it is still inside the list's room,
        // as with 3, or beyond it, as with 5.
        EXPECT_EQ(list->GetEntry(static_cast<int>(c.kept)), nullptr);
        EXPECT_EQ(list->GetEntry(-1), nullptr);
        list->Clear();
        EXPECT_EQ(list->GetCount(), 0u);
        EXPECT_EQ(list->GetEntry(0), nullptr);
    }
}

TEST(GCHeroSpawnListTest, ThePlayStateHoldsThreeListsThatItsResetEmpties) {
    GCGame game;
    EXPECT_EQ(game.GetSlotDetail(-1), nullptr);
    EXPECT_EQ(game.GetSlotDetail(GCGame::kSlotDetailCount), nullptr);
    const GPWeekDungeonWaveData wave = Wave(2, 2);
    for (int slot = 0; slot < GCGame::kSlotDetailCount; ++slot) {
        ASSERT_NE(game.GetSlotDetail(slot), nullptr);
        game.GetSlotDetail(slot)->CopyFrom(&wave);
    }
    // The lists belong to the game: Reset empties them but leaves them in place, so GetSlotDetail
    // still answers with a list for each slot.
    game.Reset();
    for (int slot = 0; slot < GCGame::kSlotDetailCount; ++slot) {
        EXPECT_EQ(game.GetSlotDetail(slot)->GetEntry(0), nullptr) << slot;
    }
    // A null wave empties the list.
    game.GetSlotDetail(0)->CopyFrom(&wave);
    EXPECT_EQ(game.GetSlotDetail(0)->CopyFrom(nullptr), 0u);
    EXPECT_EQ(game.GetSlotDetail(0)->GetCount(), 0u);
}

TEST(GCHeroSpawnListTest, ANewListHoldsClearedEntriesBehindACountOfZero) {
    GCHeroSpawnEntry entry;
    const GPWeekDungeonWaveData wave = Wave(1, 1);
    GCHeroSpawnList list;
    list.CopyFrom(&wave);
    // Works on a copy, as the list hands out its own entry as a pointer to const, through which
    // ClearValues can't be called.
    entry = *list.GetEntry(0);
    entry.ClearValues();
    EXPECT_EQ(entry.GetTemplateId(), 0u);
    EXPECT_EQ(entry.GetLevel(), 0);
    EXPECT_EQ(entry.GetExtra(), 0);
    EXPECT_FLOAT_EQ(entry.GetModelScale(), 0.0f);
    // The flag bytes are not cleared.
    EXPECT_EQ(entry.GetUnitFlags()[0], 0x40);
    EXPECT_EQ(GCHeroSpawnList().GetCount(), 0u);
}

} // namespace GCHeroSpawnListTests
