#pragma once

#include <cstdint>
#include <span>

#include "Game/protocol/core/GPFriendsPacket.h"
#include "Game/protocol/core/GPPacketDataHero.h"
#include "Game/protocol/core/GPPacketRest.h"

// Hero upgrade answer: unlock flags, gold and one hero entry.
class GPPacket2104 : public GPFriendsPacket<2104> {
public:
    uint64_t GetHeroUID() const { return ReadU64("HeroUID"); }
    uint32_t GetUnlockFlags() const { return ReadU8("UnlockFlags"); }
    uint32_t GetValue() const { return ReadU32("Value"); }
    uint64_t GetGold() const { return ReadU64("Gold"); }
    // The bytes from here to the end of the packet.
    std::span<const uint8_t> GetRecords() const { return GPRestOf(*this, BytesField("Records").offset); }

    // The hero entry that follows the fixed fields; null when the packet ends before a whole entry.
    const GPPacketDataHero* GetHero() const {
        return GPRestEntry<GPPacketDataHero>(GetRecords(), GPPacketDataHero::kSize, 1, 0);
    }
};
