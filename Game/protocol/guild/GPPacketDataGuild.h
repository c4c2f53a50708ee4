/*
 * Maps a guild's fixed 382-byte record onto typed getters and setters, each bound to a byte
 * offset. The getters decode the bytes on each call and the setters write into the same bytes, so
 * a change shows at the next read. The offsets are the wire layout: a getter and its setter must
 * keep the same offset and width.
 */
#pragma once

#include <cstdint>
#include <string_view>

#include "Game/protocol/core/GPRecordBytes.h"

// A guild's full record (382 bytes): the own guild and the visited guild.
class GPPacketDataGuild : public GPRecordBytes<382> {
public:
    static constexpr const char* kRecordName = "GPPacketDataGuild";
    // Skill levels take one byte each, so six kinds fill bytes 32 to 37.
    static constexpr int kSkillKinds = 6;
    static constexpr size_t kLongTextWidth = 128;

    uint32_t GetGuildIndex() const { return U32(0); }
    uint32_t GetGuildPoints() const { return U32(4); }
    int32_t GetMark() const { return I16(12); }
    int32_t GetSummaryByte() const { return I8(14); }
    uint32_t GetJoinOption() const { return U8(15); }
    int32_t GetAttendanceCountY() const { return I8(21); }
    int32_t GetLevel() const { return I8(31); }
    // Learned level of guild-skill kind 0..5; 0 outside.
    uint32_t GetSkillLevel(int kind) const { return kind >= 0 && kind < kSkillKinds ? U8(32 + kind) : 0; }
    std::string_view GetName() const { return Text(54, 36); }
    std::string_view GetMasterName() const { return Text(90, 36); }
    std::string_view GetNotice() const { return Text(126, kLongTextWidth); }
    // Last field: 254 + 128 = 382, exactly the record size, so widening any text would overrun it.
    std::string_view GetIntroduction() const { return Text(254, kLongTextWidth); }

    void SetGuildIndex(uint32_t value) { PutU32(0, value); }
    void SetGuildPoints(uint32_t value) { PutU32(4, value); }
    void SetMark(int16_t value) { PutU16(12, static_cast<uint16_t>(value)); }
    void SetJoinOption(uint8_t value) { PutU8(15, value); }
    void SetLevel(int8_t value) { PutU8(31, static_cast<uint8_t>(value)); }
    // The six skill levels at once; a null source changes nothing.
    void SetSkillLevels(const uint8_t* levels) {
        if (levels != nullptr) {
            PutBytes(32, levels, kSkillKinds);
        }
    }
    void SetName(const char* text) { PutText(54, 36, text); }
    void SetMasterName(const char* text) { PutText(90, 36, text); }
    void SetNotice(const char* text) { PutText(126, kLongTextWidth, text); }
    void SetIntroduction(const char* text) { PutText(254, kLongTextWidth, text); }
};
