#pragma once

#include "Game/protocol/core/GPGuildPacket.h"

// Failure answer to 1302: the guild error code.
class GPPacket1304 : public GPGuildPacket<1304> {
public:
    uint32_t GetCode() const { return ReadU32("Code"); }
};
