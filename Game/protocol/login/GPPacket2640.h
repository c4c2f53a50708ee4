#pragma once

#include <cstdint>

#include "Game/protocol/core/GPFriendsPacket.h"

// Seconds to the next tower stamina point.
class GPPacket2640 : public GPFriendsPacket<2640> {
public:
    int32_t GetTowerStaminaChargeSeconds() const { return ReadI16("TowerStaminaChargeSeconds"); }
};
