#pragma once

#include "Game/protocol/core/GPGuildPacket.h"

// Failure answer to 1320: the guild error code.
class GPPacket1322 : public GPGuildPacket<1322> {
public:
    uint32_t GetCode() const { return ReadU32("Code"); }
};
