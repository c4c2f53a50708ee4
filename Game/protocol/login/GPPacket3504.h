#pragma once

#include <cstdint>

#include "Game/protocol/core/GPSiegePacket.h"

// Re-login accepted.
class GPPacket3504 : public GPSiegePacket<3504> {
public:
    uint64_t GetAccountValue() const { return ReadU64("AccountValue"); }
};
