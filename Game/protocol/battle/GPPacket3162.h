/*
 * Reads a single unsigned 32-bit code by its field name.
 */
#pragma once

#include <cstdint>

#include "Game/protocol/core/GPSiegePacket.h"

// Tower retry failed.
class GPPacket3162 : public GPSiegePacket<3162> {
public:
    uint32_t GetCode() const { return ReadU32("Code"); }
};
