/*
 * Reads the unsigned 32-bit code that packet 2512 carries.
 */
#pragma once

#include <cstdint>

#include "Game/protocol/core/GPFriendsPacket.h"

// Mail receive failed.
class GPPacket2512 : public GPFriendsPacket<2512> {
public:
    uint32_t GetCode() const { return ReadU32("Code"); }
};
