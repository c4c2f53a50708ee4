#pragma once

#include "Game/protocol/core/GPGuildPacket.h"

// Failure answer to 1317: the guild error code.
class GPPacket1319 : public GPGuildPacket<1319> {
public:
    uint32_t GetCode() const { return ReadU32("Code"); }
};
