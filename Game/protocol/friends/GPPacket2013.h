/*
 * Asks for a chat channel change by sending one unsigned 32-bit group value.
 */
#pragma once

#include <cstdint>

#include "Game/protocol/core/GPFriendsPacket.h"

// Chat channel change request.
class GPPacket2013 : public GPFriendsPacket<2013> {
public:
    // The group is written as given, and the result is 1 for any value.
    int Set(uint32_t channelGroup) {
        WriteU32("ChannelGroup", channelGroup);
        return 1;
    }
    void SetChannelGroup(uint32_t channelGroup) { WriteU32("ChannelGroup", channelGroup); }

    uint32_t GetChannelGroup() const { return ReadU32("ChannelGroup"); }
};
