/*
 * Exposes two unsigned 32-bit numbers that come with the refusal, and writes neither.
 */
#pragma once

#include <cstdint>

#include "Game/protocol/core/GPFriendsPacket.h"

// Paid hero level-up refused.
class GPPacket2302 : public GPFriendsPacket<2302> {
public:
    uint32_t GetCode() const { return ReadU32("Code"); }
    uint32_t GetSubCode() const { return ReadU32("SubCode"); }
};
