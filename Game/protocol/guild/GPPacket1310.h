#pragma once

#include "Game/protocol/core/GPGuildPacket.h"

// Guild answer with a result code.
class GPPacket1310 : public GPGuildPacket<1310> {
public:
    uint32_t GetCode() const { return ReadU32("Code"); }
};
