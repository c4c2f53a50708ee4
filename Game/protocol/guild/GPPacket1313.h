#pragma once

#include "Game/protocol/core/GPGuildPacket.h"

// Failure answer to 1311: the guild error code.
class GPPacket1313 : public GPGuildPacket<1313> {
public:
    uint32_t GetCode() const { return ReadU32("Code"); }
};
