/*
 * Exposes the level-up's failure code, an unsigned 32-bit number, for reading only.
 */
#pragma once

#include <cstdint>

#include "Game/protocol/core/GPSiegePacket.h"

// Formation level-up failed.
class GPPacket3202 : public GPSiegePacket<3202> {
public:
    uint32_t GetCode() const { return ReadU32("Code"); }
};
