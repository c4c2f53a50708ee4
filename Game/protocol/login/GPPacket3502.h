#pragma once

#include <cstdint>

#include "Game/protocol/core/GPSiegePacket.h"

// Game-server login failed.
class GPPacket3502 : public GPSiegePacket<3502> {
public:
    uint32_t GetCode() const { return ReadU32("Code"); }
};
