/*
 * Reads one unsigned 32-bit amount by name and offers no setter.
 */
#pragma once

#include <cstdint>

#include "Game/protocol/core/GPSiegePacket.h"

// Ruby amount after request 3080.
class GPPacket3081 : public GPSiegePacket<3081> {
public:
    uint32_t GetRuby() const { return ReadU32("Ruby"); }
};
