#pragma once

#include <cstdint>

#include "Game/protocol/core/GPFriendsPacket.h"

// Balance inquiry failed.
class GPPacket2832 : public GPFriendsPacket<2832> {
public:
    uint32_t GetCode() const { return ReadU32("Code"); }
};
