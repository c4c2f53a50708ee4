/*
 * Reads the quest reward answer by field name. Numbers and the two records come out typed, while
 * the quest entries come out as raw bytes running to the end of the packet, so the caller must
 * split them.
 */
#pragma once

#include <cstdint>
#include <span>

#include "Game/protocol/core/GPFriendsPacket.h"
#include "Game/protocol/core/GPPacketDataHero.h"
#include "Game/protocol/core/GPPacketDataReward.h"
#include "Game/protocol/core/GPPacketRest.h"

// Quest reward answer: rewards, the rewarded hero, a reward record and the updated quest entries.
class GPPacket2031 : public GPFriendsPacket<2031> {
public:
    uint32_t GetRewardValue1() const { return ReadU32("RewardValue1"); }
    uint32_t GetRewardValue2() const { return ReadU32("RewardValue2"); }
    // Signed 16-bit, so a value with the top bit set comes out negative.
    int32_t GetStamina() const { return ReadI16("Stamina"); }
    int32_t GetRewardValue3() const { return ReadI16("RewardValue3"); }
    uint32_t GetRuby() const { return ReadU32("Ruby"); }
    uint64_t GetGold() const { return ReadU64("Gold"); }
    int32_t GetValue1() const { return ReadI16("Value1"); }
    int32_t GetFame() const { return ReadI16("Fame"); }
    uint32_t GetValue2() const { return ReadU8("Value2"); }
    std::span<const uint8_t> GetBytes51() const { return AreaOf("Bytes51"); }
    // Check this before using the hero: GetHero does not look at the flag itself.
    uint32_t GetHasHero() const { return ReadU8("HasHero"); }
    const GPPacketDataHero* GetHero() const { return RecordOf<GPPacketDataHero>("Hero"); }
    // No matching flag getter exists for this record, unlike the hero.
    const GPPacketDataReward* GetReward() const { return RecordOf<GPPacketDataReward>("Reward"); }
    // The bytes from here to the end of the packet.
    std::span<const uint8_t> GetQuests() const { return GPRestOf(*this, BytesField("Quests").offset); }
};
