#pragma once

#include <cstdint>
#include <span>

#include "Game/protocol/core/GPFriendsPacket.h"
#include "Game/protocol/core/GPPacketRest.h"

// Hero-book marks of one hero template.
class GPPacket2650 : public GPFriendsPacket<2650> {
public:
    // The bytes from here to the end of the packet.
    std::span<const uint8_t> GetRecords() const { return GPRestOf(*this, BytesField("Records").offset); }
};
