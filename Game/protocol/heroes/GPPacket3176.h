#pragma once

#include <cstdint>

#include "Game/protocol/core/GPSiegePacket.h"

// Item unequip answer: the item leaves the hero's slot.
class GPPacket3176 : public GPSiegePacket<3176> {
public:
    uint64_t GetHeroUID() const { return ReadU64("HeroUID"); }
    uint64_t GetItemUID() const { return ReadU64("ItemUID"); }
    uint32_t GetSlot() const { return ReadU8("Slot"); }
    uint32_t GetRuby() const { return ReadU32("Ruby"); }
};
