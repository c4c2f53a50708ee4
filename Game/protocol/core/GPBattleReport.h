/*
 * Lays out a battle report as one flat byte record, with smaller records placed at fixed offsets
 * inside it. The sub-records are filled on their own, copied in whole by GPBattleReport::Set, and
 * read back through typed pointers into the report's own bytes. Those pointers own nothing and are
 * valid only as long as the report. Indexed access is range-checked: a bad index gives 0, an empty
 * view or null, and an indexed setter answers 0 without writing.
 */
#pragma once

#include <array>
#include <cstdint>

#include "Game/protocol/core/GPActionEntry.h"
#include "Game/protocol/core/GPAttackRecord.h"
#include "Game/protocol/core/GPDamageLog.h"
#include "Game/protocol/core/GPDateTime.h"
#include "Game/protocol/core/GPHealLog.h"
#include "Game/protocol/core/GPRateStat.h"
#include "Game/protocol/core/GPRecordBytes.h"

// The report summary (136 bytes): a u32, the battle's start time, then 29 u32 values.
class GPBattleReportSummary : public GPRecordBytes<136> {
public:
    // The values start at 20 and 29 of them take 116 bytes, which ends exactly at the record size
    // of 136.
    static constexpr int kValueCount = 29;

    uint32_t GetFirstValue() const { return U32(0); }
    void SetFirstValue(uint32_t v) { PutU32(0, v); }
    const GPDateTime* GetStartTime() const { return reinterpret_cast<const GPDateTime*>(GetBytes() + 4); }
    // The time occupies the bytes from 4 up to the first value at 20.
    void SetStartTime(const GPDateTime& time) { PutBytes(4, time.GetBytes(), GPDateTime::kSize); }
    // An index out of range reads as 0, the same as a stored zero. The last index, 28, reads at
    // 132.
    uint32_t GetValue(int i) const { return i >= 0 && i < kValueCount ? U32(20 + 4 * i) : 0; }
    int SetValue(int i, uint32_t v) {
        if (i < 0 || i >= kValueCount) {
            return 0;
        }
        PutU32(20 + 4 * i, v);
        return 1;
    }
};

// The report statistics (704 bytes): 43 values, two groups of three hero status texts ("%d,%d,%d,%d,%d,%d")
// each followed by two values, 23 counts and nine closing values.
class GPBattleReportStats : public GPRecordBytes<704> {
public:
    // The counts fix the layout: 43 values from 4 end at 176, three 64-byte texts end at 368 and
    // two values at 376. The second group ends at 576, 23 counts at 668 and nine closing values at
    // 704.
    static constexpr int kValueCount = 43;
    static constexpr int kStatusCount = 3;
    static constexpr int kCountCount = 23;
    static constexpr int kClosingCount = 9;
    static constexpr size_t kStatusWidth = 64;

    uint32_t GetValue(int i) const { return i >= 0 && i < kValueCount ? U32(4 + 4 * i) : 0; }
    int SetValue(int i, uint32_t v) { return Put(4, kValueCount, i, v); }
    // group 0 at 176 (values after it at 368), group 1 at 376 (values after it at 568).
    std::string_view GetHeroStatus(int group, int i) const {
        // The view refers to the record's bytes, so it must not outlive the record.
        return ValidStatus(group, i) ? Text(StatusAt(group, i), kStatusWidth) : std::string_view{};
    }
    int SetHeroStatus(int group, int i, const char* text) {
        if (!ValidStatus(group, i)) {
            return 0;
        }
        PutText(StatusAt(group, i), kStatusWidth, text);
        return 1;
    }
    uint32_t GetGroupValue(int group, int j) const {
        // Each group has two values right after its texts; group 1 with j 1 reads at 572.
        return group >= 0 && group < 2 && j >= 0 && j < 2 ? U32((group == 0 ? 368 : 568) + 4 * j) : 0;
    }
    int SetGroupValue(int group, int j, uint32_t v) {
        // The group is checked here because the choice below would take any nonzero group as 1.
        // Put checks j.
        if (group < 0 || group >= 2) {
            return 0;
        }
        return Put(group == 0 ? 368 : 568, 2, j, v);
    }
    uint32_t GetCount(int i) const { return i >= 0 && i < kCountCount ? U32(576 + 4 * i) : 0; }
    int SetCount(int i, uint32_t v) { return Put(576, kCountCount, i, v); }
    uint32_t GetClosingValue(int i) const { return i >= 0 && i < kClosingCount ? U32(668 + 4 * i) : 0; }
    int SetClosingValue(int i, uint32_t v) { return Put(668, kClosingCount, i, v); }

private:
    static bool ValidStatus(int group, int i) {
        return group >= 0 && group < 2 && i >= 0 && i < kStatusCount;
    }
    // Expects indices that ValidStatus has accepted. Group 1 with i 2 gives 376 + 128 = 504.
    static size_t StatusAt(int group, int i) { return (group == 0 ? 176 : 376) + kStatusWidth * i; }
    // Shared bounds check of the indexed u32 setters; base and count have to describe the same run
    // of values.
    int Put(size_t base, int count, int i, uint32_t v) {
        if (i < 0 || i >= count) {
            return 0;
        }
        PutU32(base + 4 * i, v);
        return 1;
    }
};

// One of the report's ten 12-byte entries {u32, u32, i32}; {0, 0, -1} when unused.
class GPBattleTimedEntry : public GPRecordBytes<12> {
public:
    // The base bytes alone would not give the -1 that marks an unused entry, so a default-built
    // entry sets it itself.
    GPBattleTimedEntry() { Set(0, 0, -1); }
    void Set(uint32_t first, uint32_t second, int32_t third) {
        PutU32(0, first);
        PutU32(4, second);
        // The sign survives the round trip: -1 is stored as 0xFFFFFFFF and GetThird reads it back
        // as -1.
        PutU32(8, static_cast<uint32_t>(third));
    }
    uint32_t GetFirst() const { return U32(0); }
    uint32_t GetSecond() const { return U32(4); }
    int32_t GetThird() const { return I32(8); }
};

// The battle report (4111 bytes) carried by the battle-result requests.
class GPBattleReport : public GPRecordBytes<4111> {
public:
    static constexpr const char* kRecordName = "GPBattleReport";
    static constexpr int kSamples = 5;
    static constexpr int kTimedEntries = 10;
    static constexpr int kActionEntries = 15;

    using AttackSamples = std::array<GPAttackRecord, kSamples>;
    using DamageSamples = std::array<GPDamageLog, kSamples>;
    using HealSamples = std::array<GPHealLog, kSamples>;
    using TimedEntries = std::array<GPBattleTimedEntry, kTimedEntries>;
    using ActionEntries = std::array<GPActionEntry, kActionEntries>;

    // Each offset is the previous one plus the size of that area, with no gaps: 136 + 704 = 840,
    // then 840 + 5 * 203 = 1855. Resizing a record or changing an entry count moves every later
    // offset, including the literal 4083 to 4107 used for the tail.
    static constexpr size_t kHeadAt = 0;
    static constexpr size_t kBodyAt = 136;
    static constexpr size_t kAttacksAt = 840;
    static constexpr size_t kDamagesAt = 1855;
    static constexpr size_t kHealsAt = 2865;
    static constexpr size_t kRatesAt = 3555;
    static constexpr size_t kTimedAt = 3603;
    static constexpr size_t kActionsAt = 3723;
    // The tail is 28 bytes, two u32, two u64 and a u32, which ends at 4111.
    static constexpr size_t kTailAt = 4083;

    // Every byte zero (no stale bytes reach the wire), then the ten entries {0, 0, -1}.
    GPBattleReport();

    // Copies each given area whole; a null area is skipped and keeps what it holds.
    void Set(const GPBattleReportSummary* head, const GPBattleReportStats* body, const AttackSamples* attacks,
             const DamageSamples* damages, const HealSamples* heals, const GPRateStat* rates,
             const TimedEntries* timed, const ActionEntries* actions, uint32_t value4083, uint32_t value4087,
             uint64_t value4091, uint64_t value4099, uint32_t value4107);

    const GPBattleReportSummary* GetHead() const { return Area<GPBattleReportSummary>(kHeadAt); }
    const GPBattleReportStats* GetBody() const { return Area<GPBattleReportStats>(kBodyAt); }
    const GPAttackRecord* GetAttackSample(int i) const { return Sample<GPAttackRecord>(kAttacksAt, i); }
    const GPDamageLog* GetDamageSample(int i) const { return Sample<GPDamageLog>(kDamagesAt, i); }
    const GPHealLog* GetHealSample(int i) const { return Sample<GPHealLog>(kHealsAt, i); }
    const GPRateStat* GetRates() const { return Area<GPRateStat>(kRatesAt); }
    const GPBattleTimedEntry* GetTimedEntry(int i) const {
        // Entry 9 starts at 3603 + 9 * 12 = 3711 and ends where the action entries begin.
        return i >= 0 && i < kTimedEntries
                   ? Area<GPBattleTimedEntry>(kTimedAt + i * GPBattleTimedEntry::kSize)
                   : nullptr;
    }
    const GPActionEntry* GetActionEntry(int i) const {
        return i >= 0 && i < kActionEntries ? Area<GPActionEntry>(kActionsAt + i * GPActionEntry::kSize)
                                            : nullptr;
    }
    uint32_t GetValue4083() const { return U32(4083); }
    uint32_t GetValue4087() const { return U32(4087); }
    uint64_t GetValue4091() const { return U64(4091); }
    uint64_t GetValue4099() const { return U64(4099); }
    uint32_t GetValue4107() const { return U32(4107); }

private:
    // Views bytes in place without a copy. Areas start at odd offsets such as 1855, so R must be a
    // plain byte record with no alignment need.
    template <class R> const R* Area(size_t at) const { return reinterpret_cast<const R*>(GetBytes() + at); }
    template <class R> const R* Sample(size_t at, int i) const {
        // Steps by the record's own size: attack sample 4 is at 840 + 4 * 203 = 1652. An index
        // outside 0 to 4 gives null.
        return i >= 0 && i < kSamples ? Area<R>(at + i * R::kSize) : nullptr;
    }
    // The size is taken on trust from the caller, so it must match the area at that offset.
    void Copy(size_t at, const void* source, size_t n) {
        if (source != nullptr) {
            PutBytes(at, source, n);
        }
    }
};

// Set copies whole arrays by sizeof while the getters step by kSize. These sums, such as 5 * 203 =
// 1015, hold only if the records have no padding, so a mismatch stops the build.
static_assert(sizeof(GPBattleReport::AttackSamples) == 1015 &&
              sizeof(GPBattleReport::DamageSamples) == 1010 && sizeof(GPBattleReport::HealSamples) == 690 &&
              sizeof(GPBattleReport::TimedEntries) == 120 && sizeof(GPBattleReport::ActionEntries) == 360);
