#pragma once

#include <cstdint>

#include "Game/protocol/core/GPFriendsPacket.h"
#include "Game/protocol/core/GPPacketDataDeckHero.h"

// Friend deck: up to 100 deck hero entries.
class GPPacket2981 : public GPFriendsPacket<2981> {
public:
    uint32_t GetCount() const { return ReadU32("Count"); }
    // Entries that can be read: the count bounded by the capacity and the length.
    int GetDeckHeroCount() const { return EntryCountOf<GPPacketDataDeckHero>("DeckHeroes"); }
    const GPPacketDataDeckHero* GetDeckHero(int i) const {
        return EntryOf<GPPacketDataDeckHero>("DeckHeroes", i);
    }
};
