#pragma once

#include "Game/protocol/core/GPGuildPacket.h"

// Failure answer to 1305: the guild error code.
class GPPacket1307 : public GPGuildPacket<1307> {
public:
    uint32_t GetCode() const { return ReadU32("Code"); }
};
