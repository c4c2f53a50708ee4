#pragma once

#include <cstdint>
#include <string_view>

#include "Game/protocol/core/GPRecordBytes.h"

// A guild member entry (63 bytes).
class GCPacketDataGuildMember : public GPRecordBytes<63> {
public:
    static constexpr const char* kRecordName = "GCPacketDataGuildMember";

    // 1 member, 2 applicant waiting for the master, 3 removed.
    int32_t GetState() const { return I8(1); }
    // Minus the minutes since the member was last connected.
    int32_t GetLastConnection() const { return I32(2); }
    int32_t GetLevel() const { return I16(6); }
    uint32_t GetHeroTemplateId() const { return U32(8); }
    bool IsAttendedToday() const { return U8(16) != 0; }
    bool IsRewardPending() const { return U8(17) != 0; }
    uint32_t GetFightingPower() const { return U32(23); }
    std::string_view GetName() const { return Text(27, 36); }

    void SetState(int8_t state) { PutU8(1, static_cast<uint8_t>(state)); }
    void SetAttendedToday(uint8_t flag) { PutU8(16, flag); }
    void SetRewardPending(uint8_t flag) { PutU8(17, flag); }
};
