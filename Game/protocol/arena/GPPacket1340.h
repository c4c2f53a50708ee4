/*
 * Gives the failure code as an unsigned 32-bit value from the guild table.
 */
#pragma once

#include "Game/protocol/core/GPGuildPacket.h"

// Failure answer to 1338.
class GPPacket1340 : public GPGuildPacket<1340> {
public:
    uint32_t GetCode() const { return ReadU32("Code"); }
};
