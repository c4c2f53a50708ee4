/*
 * Reads one unsigned 32-bit failure code through the guild field table.
 */
#pragma once

#include "Game/protocol/core/GPGuildPacket.h"

// Failure answer to 1335.
class GPPacket1337 : public GPGuildPacket<1337> {
public:
    uint32_t GetCode() const { return ReadU32("Code"); }
};
