/*
 * Exposes two unsigned 32-bit numbers that come with the failure, and writes neither.
 */
#pragma once

#include <cstdint>

#include "Game/protocol/core/GPSiegePacket.h"

// Player skill tree failed.
class GPPacket3102 : public GPSiegePacket<3102> {
public:
    uint32_t GetCode() const { return ReadU32("Code"); }
    uint32_t GetValue() const { return ReadU32("Value"); }
};
