/*
 * Writes deck, slot, hero uid and fighting power in one Set call, the only writer here.
 */
#pragma once

#include "Game/protocol/core/GPBattlePacket.h"

// Deck hero removal request, with the deck's fighting power.
class GPPacket840 : public GPBattlePacket<840> {
public:
    void Set(uint32_t deckIndex, uint32_t slot, uint64_t heroUID, uint32_t fightingPower) {
        // The deck index takes 32 bits here but 8 bits in 830 and 850, so their field widths
        // cannot be interchanged.
        WriteU32("DeckIndex", deckIndex);
        WriteU32("Slot", slot);
        WriteU64("HeroUID", heroUID);
        WriteU32("FightingPower", fightingPower);
    }
    uint32_t GetDeckIndex() const { return ReadU32("DeckIndex"); }
    uint32_t GetSlot() const { return ReadU32("Slot"); }
    uint64_t GetHeroUID() const { return ReadU64("HeroUID"); }
    uint32_t GetFightingPower() const { return ReadU32("FightingPower"); }
};
