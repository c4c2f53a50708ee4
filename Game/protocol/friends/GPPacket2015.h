/*
 * Reads the refusal code as an unsigned 32-bit value, without interpreting it.
 */
#pragma once

#include <cstdint>

#include "Game/protocol/core/GPFriendsPacket.h"

// Chat channel change refused.
class GPPacket2015 : public GPFriendsPacket<2015> {
public:
    uint32_t GetCode() const { return ReadU32("Code"); }
};
