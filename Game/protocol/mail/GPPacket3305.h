/*
 * Reads the unsigned 32-bit code that packet 3305 carries.
 */
#pragma once

#include <cstdint>

#include "Game/protocol/core/GPSiegePacket.h"

// Second event reward refused.
class GPPacket3305 : public GPSiegePacket<3305> {
public:
    uint32_t GetCode() const { return ReadU32("Code"); }
};
