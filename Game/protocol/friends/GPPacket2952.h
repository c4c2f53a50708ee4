/*
 * Reads the search failure code as an unsigned 32-bit value.
 */
#pragma once

#include <cstdint>

#include "Game/protocol/core/GPFriendsPacket.h"

// Friend search failed.
class GPPacket2952 : public GPFriendsPacket<2952> {
public:
    uint32_t GetCode() const { return ReadU32("Code"); }
};
