#pragma once

#include "Game/protocol/core/GPGuildPacket.h"

// Failure answer to 1329: the guild error code.
class GPPacket1331 : public GPGuildPacket<1331> {
public:
    uint32_t GetCode() const { return ReadU32("Code"); }
};
