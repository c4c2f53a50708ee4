#pragma once

#include <cstdint>

#include "Game/protocol/core/GPSiegePacket.h"

// Raid HP sync.
class GPPacket3415 : public GPSiegePacket<3415> {
public:
    uint32_t GetHP1() const { return ReadU32("HP1"); }
    uint32_t GetHP2() const { return ReadU32("HP2"); }
};
