/*
 * Reads the second event reward answer by field name: a reward kind with its value, the mimic
 * count and seconds, currency amounts, and three records as typed pointers. The item and hero have
 * separate flags, which the caller must test.
 */
#pragma once

#include <cstdint>

#include "Game/protocol/core/GPPacketDataHero.h"
#include "Game/protocol/core/GPPacketDataItem.h"
#include "Game/protocol/core/GPPacketDataReward.h"
#include "Game/protocol/core/GPSiegePacket.h"

// Second event reward answer: rewards by kind, the mimic count and charge time, an item and a hero.
class GPPacket3304 : public GPSiegePacket<3304> {
public:
    uint32_t GetRewardKind() const { return ReadU32("RewardKind"); }
    uint32_t GetRewardValue() const { return ReadU32("RewardValue"); }
    uint32_t GetMimicCount() const { return ReadU32("MimicCount"); }
    uint32_t GetMimicSeconds() const { return ReadU32("MimicSeconds"); }
    uint32_t GetRuby() const { return ReadU32("Ruby"); }
    uint64_t GetGold() const { return ReadU64("Gold"); }
    // Sign-extended from 16 bits, as is fame, while the ruby amount is unsigned.
    int32_t GetStamina() const { return ReadI16("Stamina"); }
    int32_t GetFame() const { return ReadI16("Fame"); }
    uint32_t GetKind10Amount() const { return ReadU32("Kind10Amount"); }
    // GetItem returns its pointer without looking at this flag, and GetHero likewise ignores
    // HasHero.
    uint32_t GetHasItem() const { return ReadU8("HasItem"); }
    const GPPacketDataItem* GetItem() const { return RecordOf<GPPacketDataItem>("Item"); }
    uint32_t GetItemKind() const { return ReadU32("ItemKind"); }
    uint32_t GetHasHero() const { return ReadU8("HasHero"); }
    const GPPacketDataHero* GetHero() const { return RecordOf<GPPacketDataHero>("Hero"); }
    const GPPacketDataReward* GetReward() const { return RecordOf<GPPacketDataReward>("Reward"); }
};
