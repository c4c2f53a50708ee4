#pragma once

#include <span>

#include "Game/protocol/core/GPGuildPacket.h"
#include "Game/protocol/siege/SiegeCastleRecord.h"

// Siege main answer: seven castle records, the main level, the level data and the data after them.
class GPPacket1364 : public GPGuildPacket<1364> {
public:
    // The seven castle records, always present.
    int GetCastleCount() const { return EntryCountOf<SiegeCastleRecord>("Castles"); }
    const SiegeCastleRecord* GetCastle(int i) const { return EntryOf<SiegeCastleRecord>("Castles", i); }
    int32_t GetMainLevel() const { return ReadI8("MainLevel"); }
    uint32_t GetLevelUpFlag() const { return ReadU8("LevelUpFlag"); }
    std::span<const uint8_t> GetLevelData() const { return AreaOf("LevelData"); }
    // The bytes after the fixed fields, as many as arrived; empty when the packet ends at 317.
    std::span<const uint8_t> GetRecords() const { return RestOf("Records"); }
};
