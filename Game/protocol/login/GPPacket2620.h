#pragma once

#include <cstdint>

#include "Game/protocol/core/GPFriendsPacket.h"

// Seconds to the next stamina point.
class GPPacket2620 : public GPFriendsPacket<2620> {
public:
    int32_t GetStaminaChargeSeconds() const { return ReadI16("StaminaChargeSeconds"); }
};
