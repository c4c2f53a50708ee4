#pragma once

#include <cstdint>

#include "Game/protocol/core/GPSiegePacket.h"

// Ruby consume event flag index.
class GPPacket3540 : public GPSiegePacket<3540> {
public:
    int32_t GetValue() const { return ReadI8("Value"); }
};
