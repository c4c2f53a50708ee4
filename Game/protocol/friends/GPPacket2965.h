/*
 * Reads the fame failure code as an unsigned 32-bit value.
 */
#pragma once

#include <cstdint>

#include "Game/protocol/core/GPFriendsPacket.h"

// Friend fame failed.
class GPPacket2965 : public GPFriendsPacket<2965> {
public:
    uint32_t GetCode() const { return ReadU32("Code"); }
};
