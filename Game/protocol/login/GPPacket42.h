/*
 * Reads the unsigned 32-bit code that packet 42 carries.
 */
#pragma once

#include "Game/protocol/core/GPLoginPacket.h"

// Account creation refused.
class GPPacket42 : public GPLoginPacket<42> {
public:
    uint32_t GetCode() const { return ReadU32("Code"); }
};
