#pragma once

#include "Game/protocol/core/GPGuildPacket.h"

// Failure answer to 1323: the guild error code.
class GPPacket1325 : public GPGuildPacket<1325> {
public:
    uint32_t GetCode() const { return ReadU32("Code"); }
};
