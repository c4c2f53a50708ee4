#pragma once

#include <cstdint>

#include "Game/protocol/core/GPSiegePacket.h"

// The 64-bit value of a topaz action.
class GPPacket3179 : public GPSiegePacket<3179> {
public:
    uint64_t GetTicketValue() const { return ReadU64("TicketValue"); }
};
