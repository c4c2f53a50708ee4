#pragma once

#include "Game/protocol/core/GPGuildPacket.h"

// Failure answer to 1363.
class GPPacket1365 : public GPGuildPacket<1365> {
public:
    uint32_t GetCode() const { return ReadU32("Code"); }
};
