/*
 * Reads a single unsigned 32-bit code by its field name.
 */
#pragma once

#include "Game/protocol/core/GPGuildPacket.h"

// Failure answer to 1350.
class GPPacket1352 : public GPGuildPacket<1352> {
public:
    uint32_t GetCode() const { return ReadU32("Code"); }
};
