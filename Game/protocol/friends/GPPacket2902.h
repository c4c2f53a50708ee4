/*
 * Reads the list failure code as an unsigned 32-bit value.
 */
#pragma once

#include <cstdint>

#include "Game/protocol/core/GPFriendsPacket.h"

// Friend list failed.
class GPPacket2902 : public GPFriendsPacket<2902> {
public:
    uint32_t GetCode() const { return ReadU32("Code"); }
};
