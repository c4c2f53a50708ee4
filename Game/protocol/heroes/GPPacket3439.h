#pragma once

#include <cstdint>

#include "Game/protocol/core/GPSiegePacket.h"

// Extra hero slots: ruby and the new slot count.
class GPPacket3439 : public GPSiegePacket<3439> {
public:
    uint32_t GetRuby() const { return ReadU32("Ruby"); }
    uint32_t GetValue() const { return ReadU32("Value"); }
    uint32_t GetExtraHeroSlotCount() const { return ReadU8("ExtraHeroSlotCount"); }
};
