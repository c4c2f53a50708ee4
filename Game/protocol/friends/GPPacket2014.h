/*
 * Reads the changed channel's index as an unsigned 32-bit value.
 */
#pragma once

#include <cstdint>

#include "Game/protocol/core/GPFriendsPacket.h"

// Chat channel changed.
class GPPacket2014 : public GPFriendsPacket<2014> {
public:
    uint32_t GetChannelIndex() const { return ReadU32("ChannelIndex"); }
};
