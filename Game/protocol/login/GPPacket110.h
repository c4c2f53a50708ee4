#pragma once

#include "Game/protocol/core/GPLoginPacket.h"

// Two counters of the local user info.
class GPPacket110 : public GPLoginPacket<110> {
public:
    uint32_t GetGameValue() const { return ReadU32("GameValue"); }
    uint32_t GetUserValue() const { return ReadU32("UserValue"); }
};
