#pragma once

#include <cstdint>

#include "Game/protocol/core/GPFriendsPacket.h"

// Purchase start failed.
class GPPacket2792 : public GPFriendsPacket<2792> {
public:
    uint32_t GetCode() const { return ReadU32("Code"); }
};
