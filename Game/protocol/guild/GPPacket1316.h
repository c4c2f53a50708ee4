#pragma once

#include "Game/protocol/core/GPGuildPacket.h"

// Failure answer to 1314: the guild error code.
class GPPacket1316 : public GPGuildPacket<1316> {
public:
    uint32_t GetCode() const { return ReadU32("Code"); }
};
