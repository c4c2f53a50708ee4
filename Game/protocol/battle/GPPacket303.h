/*
 * Gives typed read access to the answer: scalar fields are read by name, while the reward entries
 * and the reward record are handed out as pointers to typed records. Narrow fields are widened to
 * 32 bits on return.
 */
#pragma once

#include "Game/protocol/core/GPBattlePacket.h"
#include "Game/protocol/core/GPPacketDataReward.h"
#include "Game/protocol/battle/GPPacketDataRewardEntry.h"

// Stage reward answer: stamina, level, experience, ten reward entries, a reward record, daily counter 5 and
// ruby.
class GPPacket303 : public GPBattlePacket<303> {
public:
    uint32_t GetKind() const { return ReadU32("Kind"); }
    uint32_t GetResultValue() const { return ReadU32("ResultValue"); }
    uint64_t GetGold() const { return ReadU64("Gold"); }
    // Read as signed 16-bit and widened, so a stored 0xFFFF comes back as -1, not 65535.
    int32_t GetStamina() const { return ReadI16("Stamina"); }
    int32_t GetStaminaChargeSeconds() const { return ReadI16("StaminaChargeSeconds"); }
    uint32_t GetLevelUp() const { return ReadU8("LevelUp"); }
    int32_t GetLevel() const { return ReadI16("Level"); }
    uint32_t GetExp() const { return ReadU32("Exp"); }
    // Use this count as the loop bound for GetRewardEntry; both name the same RewardEntries field
    // and entry type.
    int GetRewardEntryCount() const { return EntryCountOf<GPPacketDataRewardEntry>("RewardEntries"); }
    const GPPacketDataRewardEntry* GetRewardEntry(int i) const {
        return EntryOf<GPPacketDataRewardEntry>("RewardEntries", i);
    }
    const GPPacketDataReward* GetReward() const { return RecordOf<GPPacketDataReward>("Reward"); }
    float GetResultFloat() const { return ReadF32("ResultFloat"); }
    uint32_t GetDailyCount5() const { return ReadU32("DailyCount5"); }
    uint32_t GetTimerSeconds() const { return ReadU32("TimerSeconds"); }
    uint32_t GetRuby() const { return ReadU32("Ruby"); }
};
