/*
 * Reads the event reward answer by field name: a reward kind with its value, two event values, the
 * currency amounts, and the item, hero and reward records as typed pointers.
 */
#pragma once

#include <cstdint>

#include "Game/protocol/core/GPPacketDataHero.h"
#include "Game/protocol/core/GPPacketDataItem.h"
#include "Game/protocol/core/GPPacketDataReward.h"
#include "Game/protocol/core/GPSiegePacket.h"

// Event reward answer: rewards by kind, event values, an item, a hero and a reward record.
class GPPacket3301 : public GPSiegePacket<3301> {
public:
    uint32_t GetRewardKind() const { return ReadU32("RewardKind"); }
    uint32_t GetRewardValue() const { return ReadU32("RewardValue"); }
    uint32_t GetEventValue2() const { return ReadU32("EventValue2"); }
    uint32_t GetEventSeconds() const { return ReadU32("EventSeconds"); }
    uint32_t GetRuby() const { return ReadU32("Ruby"); }
    uint64_t GetGold() const { return ReadU64("Gold"); }
    int32_t GetStamina() const { return ReadI16("Stamina"); }
    int32_t GetFame() const { return ReadI16("Fame"); }
    // This class has no HasItem or HasHero getter, unlike packet 3304, so code shared by the two
    // answers cannot count on those flags.
    const GPPacketDataItem* GetItem() const { return RecordOf<GPPacketDataItem>("Item"); }
    uint32_t GetItemKind() const { return ReadU32("ItemKind"); }
    const GPPacketDataHero* GetHero() const { return RecordOf<GPPacketDataHero>("Hero"); }
    const GPPacketDataReward* GetReward() const { return RecordOf<GPPacketDataReward>("Reward"); }
};
