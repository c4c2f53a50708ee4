#pragma once

#include <cstdint>

#include "Game/protocol/core/GPSiegePacket.h"

// Staminas: stamina, tower and arena stamina with the seconds to their next point.
class GPPacket3024 : public GPSiegePacket<3024> {
public:
    int32_t GetStamina() const { return ReadI16("Stamina"); }
    int32_t GetStaminaChargeSeconds() const { return ReadI16("StaminaChargeSeconds"); }
    int32_t GetTowerStamina() const { return ReadI16("TowerStamina"); }
    int32_t GetTowerStaminaChargeSeconds() const { return ReadI16("TowerStaminaChargeSeconds"); }
    int32_t GetArenaStamina() const { return ReadI16("ArenaStamina"); }
    int32_t GetArenaStaminaChargeSeconds() const { return ReadI16("ArenaStaminaChargeSeconds"); }
};
