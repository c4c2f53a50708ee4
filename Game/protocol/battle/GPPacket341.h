#pragma once

#include "Game/protocol/core/GPBattlePacket.h"
#include "Game/protocol/core/GPPacketDataHero.h"
#include "Game/protocol/core/GPPacketDataItem.h"
#include "Game/protocol/core/GPPacketDataReward.h"

// Battle report answer: stage, reward values, fame, the obtained item and hero and a reward record.
class GPPacket341 : public GPBattlePacket<341> {
public:
    uint32_t GetStageID() const { return ReadU32("StageID"); }
    uint32_t GetRewardValue1() const { return ReadU32("RewardValue1"); }
    uint32_t GetRewardValue2() const { return ReadU32("RewardValue2"); }
    int32_t GetRewardValue3() const { return ReadI16("RewardValue3"); }
    uint32_t GetRuby() const { return ReadU32("Ruby"); }
    uint64_t GetGold() const { return ReadU64("Gold"); }
    int32_t GetFame() const { return ReadI16("Fame"); }
    uint32_t GetHasItem() const { return ReadU8("HasItem"); }
    // The obtained item; null unless its presence byte is set.
    const GPPacketDataItem* GetItem() const {
        return GetHasItem() != 0 ? RecordOf<GPPacketDataItem>("Item") : nullptr;
    }
    // The u32 after the 28 item bytes.
    uint32_t GetItemKind() const { return ReadU32("ItemKind"); }
    uint32_t GetHasHero() const { return ReadU8("HasHero"); }
    // The obtained hero; null unless its presence byte is set.
    const GPPacketDataHero* GetHero() const {
        return GetHasHero() != 0 ? RecordOf<GPPacketDataHero>("Hero") : nullptr;
    }
    const GPPacketDataReward* GetReward() const { return RecordOf<GPPacketDataReward>("Reward"); }
    uint32_t GetResultValue() const { return ReadU32("ResultValue"); }
    uint32_t GetTowerFloor() const { return ReadU32("TowerFloor"); }
};
