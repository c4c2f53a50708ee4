/*
 * Reads the ruby amount as one unsigned 32-bit field.
 */
#pragma once

#include <cstdint>

#include "Game/protocol/core/GPSiegePacket.h"

// Battlefield retry answer.
class GPPacket3164 : public GPSiegePacket<3164> {
public:
    uint32_t GetRuby() const { return ReadU32("Ruby"); }
};
