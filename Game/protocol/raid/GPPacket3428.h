#pragma once

#include <cstdint>

#include "Game/protocol/core/GPSiegePacket.h"

// Raid item making refused.
class GPPacket3428 : public GPSiegePacket<3428> {
public:
    uint32_t GetCode() const { return ReadU32("Code"); }
};
