#pragma once

#include <cstdint>

#include "Game/protocol/core/GPSiegePacket.h"

// Re-login failed.
class GPPacket3505 : public GPSiegePacket<3505> {
public:
    uint32_t GetCode() const { return ReadU32("Code"); }
};
