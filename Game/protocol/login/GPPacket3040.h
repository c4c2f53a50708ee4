#pragma once

#include <cstdint>

#include "Game/protocol/core/GPSiegePacket.h"

// Restriction notice: a restriction value and two 64-bit values.
class GPPacket3040 : public GPSiegePacket<3040> {
public:
    uint32_t GetRestrictionValue() const { return ReadU32("RestrictionValue"); }
    uint64_t GetValue1() const { return ReadU64("Value1"); }
    uint64_t GetValue2() const { return ReadU64("Value2"); }
};
