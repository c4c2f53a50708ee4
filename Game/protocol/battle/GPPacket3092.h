/*
 * Reads a single unsigned 32-bit code by its field name.
 */
#pragma once

#include <cstdint>

#include "Game/protocol/core/GPSiegePacket.h"

// Week dungeon report refused.
class GPPacket3092 : public GPSiegePacket<3092> {
public:
    uint32_t GetCode() const { return ReadU32("Code"); }
};
