/*
 * Reads the unsigned 32-bit code that packet 3302 carries.
 */
#pragma once

#include <cstdint>

#include "Game/protocol/core/GPSiegePacket.h"

// Event reward refused.
class GPPacket3302 : public GPSiegePacket<3302> {
public:
    uint32_t GetCode() const { return ReadU32("Code"); }
};
