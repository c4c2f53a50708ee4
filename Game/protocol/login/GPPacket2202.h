#pragma once

#include <cstdint>

#include "Game/protocol/core/GPFriendsPacket.h"

// Shop purchase failed: the two values of the buy error.
class GPPacket2202 : public GPFriendsPacket<2202> {
public:
    uint32_t GetCode() const { return ReadU32("Code"); }
    uint32_t GetValue() const { return ReadU32("Value"); }
};
