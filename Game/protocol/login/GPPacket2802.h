#pragma once

#include <cstdint>

#include "Game/protocol/core/GPFriendsPacket.h"

// Purchase verification failed.
class GPPacket2802 : public GPFriendsPacket<2802> {
public:
    uint32_t GetCode() const { return ReadU32("Code"); }
};
