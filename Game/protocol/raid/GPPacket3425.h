#pragma once

#include <cstdint>
#include <span>

#include "Game/protocol/core/GPPacketRest.h"
#include "Game/protocol/core/GPSiegePacket.h"

// Item making slots.
class GPPacket3425 : public GPSiegePacket<3425> {
public:
    // The bytes from here to the end of the packet.
    std::span<const uint8_t> GetItemMakingSlots() const {
        return GPRestOf(*this, BytesField("ItemMakingSlots").offset);
    }
};
