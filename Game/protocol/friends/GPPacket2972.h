/*
 * Exposes the packet's single payload value, a 32-bit code read by field name.
 */
#pragma once

#include <cstdint>

#include "Game/protocol/core/GPFriendsPacket.h"

// Friend battle failed.
class GPPacket2972 : public GPFriendsPacket<2972> {
public:
    uint32_t GetCode() const { return ReadU32("Code"); }
};
