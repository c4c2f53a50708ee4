/*
 * Reads the ruby amount as one unsigned 32-bit field.
 */
#pragma once

#include <cstdint>

#include "Game/protocol/core/GPSiegePacket.h"

// Tower retry answer.
class GPPacket3161 : public GPSiegePacket<3161> {
public:
    uint32_t GetRuby() const { return ReadU32("Ruby"); }
};
