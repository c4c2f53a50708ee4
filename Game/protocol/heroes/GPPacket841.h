/*
 * Reports the deck, slot and hero of the removal, with a 32-bit deck index as in 840.
 */
#pragma once

#include "Game/protocol/core/GPBattlePacket.h"

// Deck hero removal accepted.
class GPPacket841 : public GPBattlePacket<841> {
public:
    uint32_t GetDeckIndex() const { return ReadU32("DeckIndex"); }
    uint32_t GetSlot() const { return ReadU32("Slot"); }
    uint64_t GetHeroUID() const { return ReadU64("HeroUID"); }
};
