#pragma once

#include <cstdint>

#include "Game/protocol/core/GPFriendsPacket.h"

// Stamina and stamina limit.
class GPPacket2610 : public GPFriendsPacket<2610> {
public:
    int32_t GetStamina() const { return ReadI16("Stamina"); }
    int32_t GetMaxStamina() const { return ReadI16("MaxStamina"); }
};
