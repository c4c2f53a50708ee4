#pragma once

#include <cstdint>
#include <span>

#include "Game/protocol/core/GPPacketRest.h"
#include "Game/protocol/core/GPSiegePacket.h"

// Item upgrade retry answer: the upgraded item and the ruby amount.
class GPPacket3173 : public GPSiegePacket<3173> {
public:
    uint64_t GetItemUID() const { return ReadU64("ItemUID"); }
    uint32_t GetValue1() const { return ReadU32("Value1"); }
    uint32_t GetValue2() const { return ReadU32("Value2"); }
    // The bytes from here to the end of the packet.
    std::span<const uint8_t> GetRecords() const { return GPRestOf(*this, BytesField("Records").offset); }
};
