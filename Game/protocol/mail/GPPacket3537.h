#pragma once

#include <cstdint>
#include <span>

#include "Game/protocol/core/GPPacketRest.h"
#include "Game/protocol/core/GPSiegePacket.h"

// Ruby consume event: the event value and its flags.
class GPPacket3537 : public GPSiegePacket<3537> {
public:
    uint32_t GetEventValue() const { return ReadU32("EventValue"); }
    // The bytes from here to the end of the packet.
    std::span<const uint8_t> GetEventFlags() const {
        return GPRestOf(*this, BytesField("EventFlags").offset);
    }
};
