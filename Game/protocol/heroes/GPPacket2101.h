#pragma once

#include <cstdint>

#include "Game/protocol/core/GPFriendsPacket.h"
#include "Game/protocol/heroes/GPPacketDataEnchantHero.h"
#include "Game/protocol/core/GPPacketDataHero.h"

// Hero enchant answer: enchant level and points, gold, hero entries and material results.
class GPPacket2101 : public GPFriendsPacket<2101> {
public:
    uint32_t GetSuccess() const { return ReadU8("Success"); }
    uint64_t GetHeroUID() const { return ReadU64("HeroUID"); }
    uint32_t GetEnchant() const { return ReadU8("Enchant"); }
    int32_t GetEnchantPoint() const { return ReadI16("EnchantPoint"); }
    uint64_t GetGold() const { return ReadU64("Gold"); }
    uint32_t GetHeroEntryCount() const { return ReadU32("HeroEntryCount"); }
    // Entries that can be read: the count bounded by the capacity and the length.
    int GetHeroCount() const { return EntryCountOf<GPPacketDataHero>("Heroes"); }
    const GPPacketDataHero* GetHero(int i) const { return EntryOf<GPPacketDataHero>("Heroes", i); }
    uint32_t GetMaterialCount() const { return ReadU32("MaterialCount"); }
    // Entries that can be read: the count bounded by the capacity and the length.
    int GetMaterialResultCount() const { return EntryCountOf<GPPacketDataEnchantHero>("MaterialResults"); }
    const GPPacketDataEnchantHero* GetMaterialResult(int i) const {
        return EntryOf<GPPacketDataEnchantHero>("MaterialResults", i);
    }
};
