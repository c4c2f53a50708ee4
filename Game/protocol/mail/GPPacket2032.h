/*
 * Reads the unsigned 32-bit code that packet 2032 carries.
 */
#pragma once

#include <cstdint>

#include "Game/protocol/core/GPFriendsPacket.h"

// Quest reward failed.
class GPPacket2032 : public GPFriendsPacket<2032> {
public:
    uint32_t GetCode() const { return ReadU32("Code"); }
};
