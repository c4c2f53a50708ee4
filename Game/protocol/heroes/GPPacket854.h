#pragma once

#include "Game/protocol/core/GPBattlePacket.h"

// Deck set accepted: the deck and up to five hero uids.
class GPPacket854 : public GPBattlePacket<854> {
public:
    uint32_t GetDeckIndex() const { return ReadU8("DeckIndex"); }
    uint32_t GetHeroCount() const { return ReadU32("HeroCount"); }
    uint64_t GetHeroUID(int i) const { return ReadValue<GPFieldType::U64>("HeroUIDs", i); }
};
