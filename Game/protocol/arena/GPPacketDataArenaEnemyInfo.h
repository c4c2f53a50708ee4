#pragma once

#include <cstdint>
#include <string>

#include "Game/protocol/core/GPRecordBytes.h"

// The opponent of an arena match (132 bytes): the opponent's arena record followed by the name, 36 bytes,
// zero-terminated.
class GPPacketDataArenaEnemyInfo : public GPRecordBytes<132> {
public:
    static constexpr const char* kRecordName = "GPPacketDataArenaEnemyInfo";
    static constexpr size_t kNameOffset = 96;
    static constexpr size_t kNameWidth = 36;

    int32_t GetRankingPoints() const { return I32(65); }
    // The name up to its zero; the last byte counts as zero whatever it holds.
    std::string GetName() const { return std::string(Text(kNameOffset, kNameWidth)); }
    void SetName(const char* name) { PutText(kNameOffset, kNameWidth, name); }
};
