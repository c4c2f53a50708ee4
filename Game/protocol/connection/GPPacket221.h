/*
 * Reads the single u32 that answer 221 is asked for.
 */
#pragma once

#include "Game/protocol/core/GPLoginPacket.h"

// Chat channel joined.
class GPPacket221 : public GPLoginPacket<221> {
public:
    uint32_t GetChannelIndex() const { return ReadU32("ChannelIndex"); }
};
