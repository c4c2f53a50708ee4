#pragma once

#include "Game/protocol/core/GPLoginPacket.h"

class GPPacket13 : public GPLoginPacket<13> {
public:
    uint32_t GetValue() const { return ReadU32("Value"); }
};
