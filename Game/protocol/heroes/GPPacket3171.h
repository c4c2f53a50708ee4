/*
 * Exposes the breakdown's failure code, an unsigned 32-bit number, for reading only.
 */
#pragma once

#include <cstdint>

#include "Game/protocol/core/GPSiegePacket.h"

// Ruby breakdown failed.
class GPPacket3171 : public GPSiegePacket<3171> {
public:
    uint32_t GetCode() const { return ReadU32("Code"); }
};
