#pragma once

#include <cstdint>
#include <span>

#include "Game/protocol/core/GPPacketDataHero.h"
#include "Game/protocol/core/GPPacketDataItem.h"
#include "Game/protocol/core/GPPacketDataReward.h"
#include "Game/protocol/core/GPPacketRest.h"
#include "Game/protocol/core/GPSiegePacket.h"

// Week dungeon report answer: gold, an item and a hero, a reward record and the wild-card bytes.
class GPPacket3091 : public GPSiegePacket<3091> {
public:
    uint32_t GetValue1() const { return ReadU32("Value1"); }
    uint32_t GetValue2() const { return ReadU32("Value2"); }
    uint64_t GetGold() const { return ReadU64("Gold"); }
    uint32_t GetHasItem() const { return ReadU8("HasItem"); }
    const GPPacketDataItem* GetItem() const { return RecordOf<GPPacketDataItem>("Item"); }
    uint32_t GetItemKind() const { return ReadU32("ItemKind"); }
    uint32_t GetHasHero() const { return ReadU8("HasHero"); }
    const GPPacketDataHero* GetHero() const { return RecordOf<GPPacketDataHero>("Hero"); }
    const GPPacketDataReward* GetReward() const { return RecordOf<GPPacketDataReward>("Reward"); }
    // The bytes from here to the end of the packet.
    std::span<const uint8_t> GetWildCardBytes() const {
        return GPRestOf(*this, BytesField("WildCardBytes").offset);
    }
};
