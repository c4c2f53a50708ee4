#pragma once

#include "Game/protocol/core/GPGuildPacket.h"

// Failure answer to 1332: the guild error code.
class GPPacket1334 : public GPGuildPacket<1334> {
public:
    uint32_t GetCode() const { return ReadU32("Code"); }
};
