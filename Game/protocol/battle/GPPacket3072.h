/*
 * Pairs the refusal code with a second unsigned 32-bit value, both read by name.
 */
#pragma once

#include <cstdint>

#include "Game/protocol/core/GPSiegePacket.h"

// Week dungeon battle refused.
class GPPacket3072 : public GPSiegePacket<3072> {
public:
    uint32_t GetCode() const { return ReadU32("Code"); }
    uint32_t GetValue() const { return ReadU32("Value"); }
};
