/*
 * Fills the packed report area by area at the offsets set in the header. Construction leaves a
 * valid unused state, and Set then overlays the areas the caller has.
 */
#include "Game/protocol/core/GPBattleReport.h"

GPBattleReport::GPBattleReport() {
    // The base constructor has zero-filled all 4111 bytes.
    GPBattleTimedEntry unused;
    // An unused entry is not all zero: its third value is -1, stored as four 0xFF bytes, so the
    // zero fill alone is not enough.
    for (int i = 0; i < kTimedEntries; ++i) {
        PutBytes(kTimedAt + i * GPBattleTimedEntry::kSize, unused.GetBytes(), GPBattleTimedEntry::kSize);
    }
}

void GPBattleReport::Set(const GPBattleReportSummary* head, const GPBattleReportStats* body,
                         const AttackSamples* attacks, const DamageSamples* damages, const HealSamples* heals,
                         const GPRateStat* rates, const TimedEntries* timed, const ActionEntries* actions,
                         uint32_t value4083, uint32_t value4087, uint64_t value4091, uint64_t value4099,
                         uint32_t value4107) {
    Copy(kHeadAt, head, GPBattleReportSummary::kSize);
    Copy(kBodyAt, body, GPBattleReportStats::kSize);
    Copy(kAttacksAt, attacks, sizeof(AttackSamples));
    Copy(kDamagesAt, damages, sizeof(DamageSamples));
    Copy(kHealsAt, heals, sizeof(HealSamples));
    Copy(kRatesAt, rates, GPRateStat::kSize);
    Copy(kTimedAt, timed, sizeof(TimedEntries));
    Copy(kActionsAt, actions, sizeof(ActionEntries));
    // Unlike the areas above, these five values have no skip case and are overwritten on every
    // call.
    PutU32(4083, value4083);
    PutU32(4087, value4087);
    PutU64(4091, value4091);
    PutU64(4099, value4099);
    PutU32(4107, value4107);
}
