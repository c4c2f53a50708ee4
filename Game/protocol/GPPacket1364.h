#pragma once

#include <span>

#include "Game/protocol/GPGuildPacket.h"
#include "Game/protocol/SiegeCastleRecord.h"

// Siege main answer: seven castle records, the main level, the level data and the data after them.
class GPPacket1364 : public GPGuildPacket<1364> {
public:
    int GetCastleCount() const { return EntryCountOf<SiegeCastleRecord>("Castles"); }
    const SiegeCastleRecord* GetCastle(int i) const { return EntryOf<SiegeCastleRecord>("Castles", i); }
    int32_t GetMainLevel() const { return ReadI8("MainLevel"); }
    uint32_t GetLevelUpFlag() const { return ReadU8("LevelUpFlag"); }
    std::span<const uint8_t> GetLevelData() const { return AreaOf("LevelData"); }
    std::span<const uint8_t> GetRecords() const { return RestOf("Records"); }
};
