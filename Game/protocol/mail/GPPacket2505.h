/*
 * Reads the unsigned 32-bit code that packet 2505 carries.
 */
#pragma once

#include <cstdint>

#include "Game/protocol/core/GPFriendsPacket.h"

// No new mail.
class GPPacket2505 : public GPFriendsPacket<2505> {
public:
    uint32_t GetCode() const { return ReadU32("Code"); }
};
