#pragma once

#include <cstdint>

#include "Game/protocol/core/GPSiegePacket.h"

// Raid battle report refused.
class GPPacket3413 : public GPSiegePacket<3413> {
public:
    uint32_t GetCode() const { return ReadU32("Code"); }
};
