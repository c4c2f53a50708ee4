/*
 * Reads a single unsigned 32-bit code by its field name.
 */
#pragma once

#include <cstdint>

#include "Game/protocol/core/GPSiegePacket.h"

// Battlefield retry failed.
class GPPacket3165 : public GPSiegePacket<3165> {
public:
    uint32_t GetCode() const { return ReadU32("Code"); }
};
