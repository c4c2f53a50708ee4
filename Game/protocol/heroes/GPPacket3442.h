#pragma once

#include <cstdint>

#include "Game/protocol/heroes/GPPacketDataHeroListEntry.h"
#include "Game/protocol/core/GPSiegePacket.h"

// Heroes and decks: up to 199 hero entries, deck formations and slots, formation levels.
class GPPacket3442 : public GPSiegePacket<3442> {
public:
    uint32_t GetOwnerUserIndex() const { return ReadU32("OwnerUserIndex"); }
    uint64_t GetRepresentativeHeroUID() const { return ReadU64("RepresentativeHeroUID"); }
    uint32_t GetHeroEntryCount() const { return ReadU32("HeroEntryCount"); }
    // Entries that can be read: the count bounded by the capacity and the length.
    int GetHeroCount() const { return EntryCountOf<GPPacketDataHeroListEntry>("Heroes"); }
    const GPPacketDataHeroListEntry* GetHero(int i) const {
        return EntryOf<GPPacketDataHeroListEntry>("Heroes", i);
    }
    // Value i of 6; 0 outside.
    uint32_t GetDeckFormation(int i) const { return ReadValue<GPFieldType::U8>("DeckFormations", i); }
    // Value i of 30; 0 outside.
    uint64_t GetDeckSlotHeroUID(int i) const { return ReadValue<GPFieldType::U64>("DeckSlotHeroUIDs", i); }
    // Value i of 4; 0 outside.
    int32_t GetFormationLevel(int i) const { return ReadValue<GPFieldType::I16>("FormationLevels", i); }
};
