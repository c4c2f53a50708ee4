#pragma once

#include <cstdint>

#include "Game/protocol/core/GPSiegePacket.h"

// Raid battle refused.
class GPPacket3408 : public GPSiegePacket<3408> {
public:
    uint32_t GetCode() const { return ReadU32("Code"); }
};
