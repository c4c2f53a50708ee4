#pragma once

#include <cstdint>
#include <span>

#include "Game/protocol/core/GPFriendsPacket.h"
#include "Game/protocol/core/GPPacketDataHero.h"
#include "Game/protocol/core/GPPacketDataReward.h"
#include "Game/protocol/core/GPPacketRest.h"

// Hero combine answer: the new hero's template, hero entries and the hero-book update.
class GPPacket2111 : public GPFriendsPacket<2111> {
public:
    uint32_t GetTemplateID() const { return ReadU32("TemplateID"); }
    uint32_t GetHeroEntryCount() const { return ReadU32("HeroEntryCount"); }
    // Entries that can be read: the count bounded by the capacity and the length.
    int GetHeroCount() const { return EntryCountOf<GPPacketDataHero>("Heroes"); }
    const GPPacketDataHero* GetHero(int i) const { return EntryOf<GPPacketDataHero>("Heroes", i); }
    // The bytes from here to the end of the packet.
    std::span<const uint8_t> GetRecords() const { return GPRestOf(*this, BytesField("Records").offset); }

    // The hero-book update at the start of the rest; null when the packet ends before it.
    const GPPacketDataReward* GetHeroBookUpdate() const {
        return GPRestEntry<GPPacketDataReward>(GetRecords(), GPPacketDataReward::kSize, 1, 0);
    }
};
