/*
 * Exposes one unsigned 32-bit failure code and has no setter.
 */
#pragma once

#include <cstdint>

#include "Game/protocol/core/GPSiegePacket.h"

// Combine retry failed.
class GPPacket3168 : public GPSiegePacket<3168> {
public:
    uint32_t GetCode() const { return ReadU32("Code"); }
};
