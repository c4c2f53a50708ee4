#pragma once

#include "Game/protocol/core/GPGuildPacket.h"

// Failure answer to 1375.
class GPPacket1377 : public GPGuildPacket<1377> {
public:
    uint32_t GetCode() const { return ReadU32("Code"); }
};
