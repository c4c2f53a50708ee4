/*
 * Exposes the retry's failure code, an unsigned 32-bit number, for reading only.
 */
#pragma once

#include <cstdint>

#include "Game/protocol/core/GPSiegePacket.h"

// Item upgrade retry failed.
class GPPacket3174 : public GPSiegePacket<3174> {
public:
    uint32_t GetCode() const { return ReadU32("Code"); }
};
