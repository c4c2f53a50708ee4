/*
 * Reads thirteen packed u32 values by fixed offset, 13 * 4 = 52 bytes.
 */
#pragma once

#include <cstdint>

#include "Game/protocol/core/GPRecordBytes.h"

// Reward record (52 bytes): two values, five values, one value, five values.
class GPPacketDataReward : public GPRecordBytes<52> {
public:
    static constexpr const char* kRecordName = "GPPacketDataReward";

    uint32_t GetFirstValue() const { return U32(0); }
    uint32_t GetSecondValue() const { return U32(4); }
    // Index 4 reads offset 24, just before the third value at 28; an index outside 0..4 answers 0.
    uint32_t GetFirstList(int i) const { return i >= 0 && i < 5 ? U32(8 + 4 * i) : 0; }
    uint32_t GetThirdValue() const { return U32(28); }
    uint32_t GetSecondList(int i) const { return i >= 0 && i < 5 ? U32(32 + 4 * i) : 0; }
};
