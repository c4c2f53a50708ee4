#pragma once

#include <cstdint>
#include <string_view>

#include "Game/protocol/core/GPRecordBytes.h"

// Raid participant entry (55 bytes).
class GPPacketDataRaidPlayUserClient : public GPRecordBytes<55> {
public:
    static constexpr const char* kRecordName = "GPPacketDataRaidPlayUserClient";

    uint32_t GetValue() const { return U32(0); }
    std::string_view GetUserName() const { return Text(4, 36); }
    uint32_t GetDamage() const { return U32(40); }
    int32_t GetPlayCount() const { return I16(44); }
    uint32_t GetFlag() const { return U8(46); }
    uint32_t GetSecondValue() const { return U32(51); }
};
