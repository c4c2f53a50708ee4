#pragma once

#include <cstdint>

#include "Game/protocol/core/GPRecordBytes.h"

// A player's own arena record (96 bytes), as answer 1336 carries it: the head of the 132-byte ranking record
// without its name text.
class GPPacketDataArenaUserInfo : public GPRecordBytes<96> {
public:
    static constexpr const char* kRecordName = "GPPacketDataArenaUserInfo";

    int32_t GetRankingPoints() const { return I32(65); }
    int32_t GetRank() const { return I32(69); }
    int32_t GetGradePoints() const { return I32(73); }
    int32_t GetWins() const { return I16(77); }
    int32_t GetLosses() const { return I16(79); }
    int32_t GetRepresentativeHeroID() const { return I32(81); }
    uint32_t GetByte85() const { return U8(85); }
    int32_t GetPlayerCount() const { return I32(86); }
    int32_t GetPreviousRankingPoints() const { return I32(90); }
    int32_t GetPreviousWinStreak() const { return I16(94); }

    void SetRankingPoints(int32_t value) { PutU32(65, static_cast<uint32_t>(value)); }
    void SetPreviousRankingPoints(int32_t value) { PutU32(90, static_cast<uint32_t>(value)); }
    void SetPreviousWinStreak(int16_t value) { PutU16(94, static_cast<uint16_t>(value)); }
};
