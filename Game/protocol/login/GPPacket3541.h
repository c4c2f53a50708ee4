#pragma once

#include <cstdint>

#include "Game/protocol/core/GPSiegePacket.h"

// Failure answer with the security error message.
class GPPacket3541 : public GPSiegePacket<3541> {
public:
    uint32_t GetCode() const { return ReadU32("Code"); }
};
