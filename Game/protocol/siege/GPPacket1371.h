#pragma once

#include "Game/protocol/core/GPGuildPacket.h"

// Failure answer to 1369.
class GPPacket1371 : public GPGuildPacket<1371> {
public:
    uint32_t GetCode() const { return ReadU32("Code"); }
};
