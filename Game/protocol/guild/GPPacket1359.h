#pragma once

#include "Game/protocol/core/GPGuildPacket.h"

// Failure answer to 1357: the guild error code.
class GPPacket1359 : public GPGuildPacket<1359> {
public:
    uint32_t GetCode() const { return ReadU32("Code"); }
};
