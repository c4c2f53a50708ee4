/*
 * Reads the request failure code as an unsigned 32-bit value.
 */
#pragma once

#include <cstdint>

#include "Game/protocol/core/GPFriendsPacket.h"

// Friend request failed.
class GPPacket2922 : public GPFriendsPacket<2922> {
public:
    uint32_t GetCode() const { return ReadU32("Code"); }
};
