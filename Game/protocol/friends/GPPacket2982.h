/*
 * Reads one 32-bit code by field name and adds no setter.
 */
#pragma once

#include <cstdint>

#include "Game/protocol/core/GPFriendsPacket.h"

// Friend deck failed.
class GPPacket2982 : public GPFriendsPacket<2982> {
public:
    uint32_t GetCode() const { return ReadU32("Code"); }
};
