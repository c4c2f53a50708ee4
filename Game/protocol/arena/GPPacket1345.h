/*
 * Gives read access to the accepted battle through the guild field table, by field name. Single
 * values come back widened to 32 bits, apart from the 64-bit battle value, while the opponent and
 * the heroes come back as pointers to typed records.
 */
#pragma once

#include "Game/protocol/core/GPGuildPacket.h"
#include "Game/protocol/core/GPPacketDataDeckHero.h"
#include "Game/protocol/arena/GPPacketDataRankEntry.h"

// Arena battle accepted: arena stamina, the opponent's record, values and heroes, and the battle value.
class GPPacket1345 : public GPGuildPacket<1345> {
public:
    // The signed read keeps negative values: a stored 0xFFFF comes back as -1, not 65535.
    int32_t GetArenaStamina() const { return ReadI16("ArenaStamina"); }
    int32_t GetArenaStaminaChargeSeconds() const { return ReadI16("ArenaStaminaChargeSeconds"); }
    uint32_t GetRuby() const { return ReadU32("Ruby"); }
    const GPPacketDataRankEntry* GetOpponent() const { return RecordOf<GPPacketDataRankEntry>("Opponent"); }
    int32_t GetOpponentValue1() const { return ReadI8("OpponentValue1"); }
    int32_t GetOpponentValue2() const { return ReadI16("OpponentValue2"); }
    int32_t GetOpponentPart1() const { return ReadI16("OpponentPart1"); }
    int32_t GetOpponentPart2() const { return ReadI16("OpponentPart2"); }
    int32_t GetOpponentPart3() const { return ReadI16("OpponentPart3"); }
    int32_t GetNotUsed() const { return ReadI16("NotUsed"); }
    // Upper bound for GetHero: valid indexes run from 0 to this count minus 1.
    int GetHeroCount() const { return EntryCountOf<GPPacketDataDeckHero>("Heroes"); }
    const GPPacketDataDeckHero* GetHero(int i) const { return EntryOf<GPPacketDataDeckHero>("Heroes", i); }
    int32_t GetOpponentValue3() const { return ReadI16("OpponentValue3"); }
    // OpponentValues is a repeated field, so i picks one element; OpponentValue1 to OpponentValue4
    // are separate fields with their own names and widths.
    uint32_t GetOpponentValue(int i) const { return ReadValue<GPFieldType::U32>("OpponentValues", i); }
    int32_t GetOpponentValue4() const { return ReadI16("OpponentValue4"); }
    uint32_t GetRankValue() const { return ReadU32("RankValue"); }
    uint32_t GetDailyCount1() const { return ReadU32("DailyCount1"); }
    uint64_t GetBattleValue() const { return ReadU64("BattleValue"); }
    uint32_t GetFlag() const { return ReadU8("Flag"); }
};
