#pragma once

#include "Game/protocol/core/GPGuildPacket.h"

// Siege answer with a failure or result code.
class GPPacket1380 : public GPGuildPacket<1380> {
public:
    uint32_t GetCode() const { return ReadU32("Code"); }
};
