#pragma once

#include "Game/protocol/core/GPLoginPacket.h"

// Token refresh request from the server.
class GPPacket82 : public GPLoginPacket<82> {
public:
    uint32_t GetValue() const { return ReadU32("Value"); }
};
