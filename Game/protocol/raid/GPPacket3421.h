#pragma once

#include <cstdint>

#include "Game/protocol/core/GPSiegePacket.h"

// Raid request failed.
class GPPacket3421 : public GPSiegePacket<3421> {
public:
    uint32_t GetCode() const { return ReadU32("Code"); }
};
