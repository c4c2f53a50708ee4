#pragma once

#include <cstdint>

#include "Game/protocol/core/GPSiegePacket.h"

// Extra item slots: ruby and the new slot count.
class GPPacket3436 : public GPSiegePacket<3436> {
public:
    uint32_t GetRuby() const { return ReadU32("Ruby"); }
    uint32_t GetValue() const { return ReadU32("Value"); }
    uint32_t GetExtraItemSlotCount() const { return ReadU8("ExtraItemSlotCount"); }
};
