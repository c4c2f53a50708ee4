#pragma once

#include "Game/protocol/core/GPGuildPacket.h"

// Failure answer to 1360: the guild error code.
class GPPacket1362 : public GPGuildPacket<1362> {
public:
    uint32_t GetCode() const { return ReadU32("Code"); }
};
