/*
 * Reports a deck, a slot and two hero uids, old and new; the deck index is one byte, as in 850.
 */
#pragma once

#include "Game/protocol/core/GPBattlePacket.h"

// Deck hero move accepted.
class GPPacket851 : public GPBattlePacket<851> {
public:
    uint32_t GetDeckIndex() const { return ReadU8("DeckIndex"); }
    uint32_t GetSlot() const { return ReadU32("Slot"); }
    uint64_t GetOldHeroUID() const { return ReadU64("OldHeroUID"); }
    uint64_t GetNewHeroUID() const { return ReadU64("NewHeroUID"); }
};
