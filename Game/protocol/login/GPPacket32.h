#pragma once

#include "Game/protocol/core/GPLoginPacket.h"

// Account check refused.
class GPPacket32 : public GPLoginPacket<32> {
public:
    uint32_t GetCode() const { return ReadU32("Code"); }
};
