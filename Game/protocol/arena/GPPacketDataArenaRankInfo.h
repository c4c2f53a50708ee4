#pragma once

#include <cstdint>
#include <string_view>

#include "Game/protocol/core/GPRecordBytes.h"

// One place of an arena ranking page (117 bytes), as answer 1339 carries it.
class GPPacketDataArenaRankInfo : public GPRecordBytes<117> {
public:
    static constexpr const char* kRecordName = "GPPacketDataArenaRankInfo";

    // At most 35 characters: the last byte of the field never counts.
    std::string_view GetName() const { return Text(0, 36); }
    int32_t GetPoints() const { return I32(101); }
    int32_t GetRank() const { return I32(105); }
    int32_t GetGrade() const { return I32(109); }
    int32_t GetHeroTemplateID() const { return I32(113); }
};
