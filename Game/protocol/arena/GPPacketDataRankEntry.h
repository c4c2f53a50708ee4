#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

#include "Game/protocol/core/GPRecordBytes.h"

// A player's ranking record (132 bytes): the arena opponent's record of answer 1345 and the player's own.
class GPPacketDataRankEntry : public GPRecordBytes<132> {
public:
    static constexpr const char* kRecordName = "GPPacketDataRankEntry";

    // Zero-fills bytes 0..63 and 65..95; the record kind at 64 and the name keep their contents.
    void Reset() {
        std::memset(GetBytes(), 0, 64);
        std::memset(GetBytes() + 65, 0, 31);
    }

    std::string_view GetKeyText() const { return Text(0, 64); }
    int32_t GetKind() const { return I8(64); }
    uint32_t GetRankingPoints() const { return U32(65); }
    uint32_t GetRank() const { return U32(69); }
    uint32_t GetGradePoints() const { return U32(73); }
    int32_t GetWins() const { return I16(77); }
    int32_t GetLosses() const { return I16(79); }
    uint32_t GetRepresentativeHeroID() const { return U32(81); }
    uint32_t GetPlayerCount() const { return U32(86); }
    uint32_t GetPreviousRankingPoints() const { return U32(90); }
    int32_t GetPreviousWinStreak() const { return I16(94); }
    std::string_view GetName() const { return Text(96, 36); }

    void SetRankingPoints(uint32_t value) { PutU32(65, value); }
    void SetPreviousRankingPoints(uint32_t value) { PutU32(90, value); }
    void SetPreviousWinStreak(int16_t value) { PutU16(94, static_cast<uint16_t>(value)); }
};
