/*
 * Reads the unsigned 32-bit code that packet 2052 carries.
 */
#pragma once

#include <cstdint>

#include "Game/protocol/core/GPFriendsPacket.h"

// Quest list failed.
class GPPacket2052 : public GPFriendsPacket<2052> {
public:
    uint32_t GetCode() const { return ReadU32("Code"); }
};
