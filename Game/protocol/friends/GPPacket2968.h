/*
 * Reads the reward failure code as an unsigned 32-bit value.
 */
#pragma once

#include <cstdint>

#include "Game/protocol/core/GPFriendsPacket.h"

// Invite reward failed.
class GPPacket2968 : public GPFriendsPacket<2968> {
public:
    uint32_t GetCode() const { return ReadU32("Code"); }
};
