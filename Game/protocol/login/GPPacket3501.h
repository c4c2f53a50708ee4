#pragma once

#include <cstdint>

#include "Game/protocol/core/GPSiegePacket.h"

// Game-server login accepted.
class GPPacket3501 : public GPSiegePacket<3501> {
public:
    uint64_t GetAccountValue() const { return ReadU64("AccountValue"); }
};
