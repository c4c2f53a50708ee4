/*
 * Reads one signed byte; packet 81 reads its PeltaVipType unsigned, so 0xFF is -1 here and 255
 * there.
 */
#pragma once

#include <cstdint>

#include "Game/protocol/core/GPSiegePacket.h"

// Messenger VIP type.
class GPPacket3546 : public GPSiegePacket<3546> {
public:
    int32_t GetPeltaVipType() const { return ReadI8("PeltaVipType"); }
};
