#pragma once

#include <cstdint>
#include <span>

#include "Game/protocol/core/GPFriendsPacket.h"
#include "Game/protocol/core/GPPacketDataHero.h"
#include "Game/protocol/core/GPPacketRest.h"

// Hero limit break answer: level cap, gold, unlock flags and hero entries.
class GPPacket2121 : public GPFriendsPacket<2121> {
public:
    uint64_t GetHeroUID() const { return ReadU64("HeroUID"); }
    int32_t GetMaxLevel() const { return ReadI16("MaxLevel"); }
    uint64_t GetGold() const { return ReadU64("Gold"); }
    uint32_t GetUnlockFlags() const { return ReadU8("UnlockFlags"); }
    uint32_t GetHeroEntryCount() const { return ReadU32("HeroEntryCount"); }
    // The bytes from here to the end of the packet.
    std::span<const uint8_t> GetRecords() const { return GPRestOf(*this, BytesField("Records").offset); }

    // Hero entries in the rest: the count bounded by the length.
    int GetHeroCount() const {
        return GPRestEntryCount(GetRecords(), GPPacketDataHero::kSize, GetHeroEntryCount());
    }
    const GPPacketDataHero* GetHero(int i) const {
        return GPRestEntry<GPPacketDataHero>(GetRecords(), GPPacketDataHero::kSize, GetHeroEntryCount(), i);
    }
};
