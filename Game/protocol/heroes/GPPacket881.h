#pragma once

#include "Game/protocol/core/GPBattlePacket.h"

// Equip answer: hero, item and equipment slot.
class GPPacket881 : public GPBattlePacket<881> {
public:
    uint64_t GetHeroUID() const { return ReadU64("HeroUID"); }
    uint64_t GetItemUID() const { return ReadU64("ItemUID"); }
    uint32_t GetSlot() const { return ReadU8("Slot"); }
};
