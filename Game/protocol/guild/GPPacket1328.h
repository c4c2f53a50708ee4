#pragma once

#include "Game/protocol/core/GPGuildPacket.h"

// Failure answer to 1326: the guild error code.
class GPPacket1328 : public GPGuildPacket<1328> {
public:
    uint32_t GetCode() const { return ReadU32("Code"); }
};
