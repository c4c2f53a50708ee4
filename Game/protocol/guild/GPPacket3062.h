/*
 * Exposes two unsigned 32-bit values by field name, without interpreting or checking either.
 */
#pragma once

#include <cstdint>

#include "Game/protocol/core/GPSiegePacket.h"

// Guild rename result.
class GPPacket3062 : public GPSiegePacket<3062> {
public:
    uint32_t GetValue1() const { return ReadU32("Value1"); }
    uint32_t GetValue2() const { return ReadU32("Value2"); }
};
