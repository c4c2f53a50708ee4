#pragma once

#include <cstdint>

#include "Game/protocol/core/GPFriendsPacket.h"

// Tower stamina and its limit.
class GPPacket2630 : public GPFriendsPacket<2630> {
public:
    int32_t GetTowerStamina() const { return ReadI16("TowerStamina"); }
    int32_t GetMaxTowerStamina() const { return ReadI16("MaxTowerStamina"); }
};
