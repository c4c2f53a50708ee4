/*
 * Keeps running totals in the record's raw bytes, with every Add call funnelled through one
 * private update and the getters reading the same offsets back.
 */
#pragma once

#include <cstdint>

#include "Game/protocol/core/GPRecordBytes.h"

// Four rate accumulators of the play state (48 bytes), each {sum of rates, tries, hits}.
class GPRateStat : public GPRecordBytes<48> {
public:
    static constexpr const char* kRecordName = "GPRateStat";
    // Each value is a position in the record: Speed starts at 12 * 3 = 36 and ends at byte 48, so
    // renumbering moves the data.
    enum Kind { Critical = 0, Block = 1, Counterattack = 2, Speed = 3 };

    void AddCriticalSample(uint32_t rate, bool hit) { AddSample(Critical, rate, hit); }
    void AddBlockSample(uint32_t rate, bool hit) { AddSample(Block, rate, hit); }
    void AddCounterattackSample(uint32_t rate, bool hit) { AddSample(Counterattack, rate, hit); }
    void AddSpeedSample(uint32_t rate, bool hit) { AddSample(Speed, rate, hit); }

    uint32_t GetSum(Kind kind) const { return U32(12 * kind); }
    uint32_t GetTries(Kind kind) const { return U32(12 * kind + 4); }
    uint32_t GetHits(Kind kind) const { return U32(12 * kind + 8); }

private:
    // The rate is added on a miss too; block samples (30, miss) and (50, hit) add 80, 2 and 1.
    void AddSample(Kind kind, uint32_t rate, bool hit) {
        PutU32(12 * kind, GetSum(kind) + rate);
        PutU32(12 * kind + 4, GetTries(kind) + 1);
        if (hit) {
            PutU32(12 * kind + 8, GetHits(kind) + 1);
        }
    }
};
