/*
 * Reports formation index and level from signed 16-bit fields, widened with their sign, and gold
 * as 64 bits.
 */
#pragma once

#include <cstdint>

#include "Game/protocol/core/GPSiegePacket.h"

// Formation level-up answer.
class GPPacket3201 : public GPSiegePacket<3201> {
public:
    int32_t GetFormationIndex() const { return ReadI16("FormationIndex"); }
    int32_t GetFormationLevel() const { return ReadI16("FormationLevel"); }
    uint64_t GetGold() const { return ReadU64("Gold"); }
};
