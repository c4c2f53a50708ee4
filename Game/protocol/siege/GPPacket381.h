#pragma once

#include "Game/protocol/core/GPBattlePacket.h"
#include "Game/protocol/core/GPPacketDataHero.h"
#include "Game/protocol/core/GPPacketDataReward.h"

// Answer to 380: fame, an optional hero reward and a reward record.
class GPPacket381 : public GPBattlePacket<381> {
public:
    uint32_t GetValue1() const { return ReadU32("Value1"); }
    int32_t GetValue2() const { return ReadI16("Value2"); }
    int32_t GetFame() const { return ReadI16("Fame"); }
    uint32_t GetHasHero() const { return ReadU8("HasHero"); }
    // The obtained hero; null unless its presence byte is set.
    const GPPacketDataHero* GetHero() const {
        return GetHasHero() != 0 ? RecordOf<GPPacketDataHero>("Hero") : nullptr;
    }
    const GPPacketDataReward* GetReward() const { return RecordOf<GPPacketDataReward>("Reward"); }
};
