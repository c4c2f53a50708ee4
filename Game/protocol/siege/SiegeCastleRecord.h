#pragma once

#include <cstdint>
#include <string_view>

#include "Game/protocol/core/GPRecordBytes.h"

// One castle of the siege map (43 bytes); answer 1364 carries seven.
class SiegeCastleRecord : public GPRecordBytes<43> {
public:
    static constexpr const char* kRecordName = "SiegeCastleRecord";

    uint32_t GetCastleLevel() const { return U32(0); }
    std::string_view GetWinnerGuildName() const { return Text(4, 36); }
    // Negative when the castle has no winner.
    int32_t GetWinnerMark() const { return I16(40); }
    bool IsOwnCastle() const { return U8(42) != 0; }
};
