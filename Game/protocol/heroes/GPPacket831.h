#pragma once

#include "Game/protocol/core/GPBattlePacket.h"

// Deck slot change accepted: places or swaps a hero in a deck slot.
class GPPacket831 : public GPBattlePacket<831> {
public:
    uint32_t GetDeckIndex() const { return ReadU8("DeckIndex"); }
    uint32_t GetSlot() const { return ReadU32("Slot"); }
    uint64_t GetHeroUID() const { return ReadU64("HeroUID"); }
    uint32_t GetSwapFlag() const { return ReadU8("SwapFlag"); }
    uint32_t GetSecondSlot() const { return ReadU32("SecondSlot"); }
    uint64_t GetSecondHeroUID() const { return ReadU64("SecondHeroUID"); }
};
