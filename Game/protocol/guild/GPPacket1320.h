#pragma once

#include <string_view>

#include "Game/protocol/core/GPGuildPacket.h"

// Guild settings change: notice and introduction texts and settings.
class GPPacket1320 : public GPGuildPacket<1320> {
public:
    // Fills every field; the texts are copied up to 127 bytes, cut at a character boundary. Returns 0 and
    // writes nothing when a text is missing.
    int Set(uint8_t kind, const char* notice, const char* introduction, uint8_t joinOption,
            uint8_t skillSetting, uint32_t siegeValue, uint8_t siegeSetting) {
        if (notice == nullptr || introduction == nullptr) {
            return 0;
        }
        SetKind(kind);
        SetNotice(notice);
        SetIntroduction(introduction);
        SetJoinOption(joinOption);
        SetSkillSetting(skillSetting);
        SetSiegeValue(siegeValue);
        SetSiegeSetting(siegeSetting);
        return 1;
    }
    // The senders fill only the fields of their change kind. A null text leaves its field zero.
    void SetKind(uint8_t kind) { WriteU8("Kind", kind); }
    void SetNotice(const char* text) { WriteText("Notice", text); }
    void SetIntroduction(const char* text) { WriteText("Introduction", text); }
    void SetJoinOption(uint8_t value) { WriteU8("JoinOption", value); }
    void SetSkillSetting(uint8_t value) { WriteU8("SkillSetting", value); }
    void SetSiegeValue(uint32_t value) { WriteU32("SiegeValue", value); }
    void SetSiegeSetting(uint8_t value) { WriteU8("SiegeSetting", value); }
    uint32_t GetKind() const { return ReadU8("Kind"); }
    std::string_view GetNotice() const { return ReadText("Notice"); }
    std::string_view GetIntroduction() const { return ReadText("Introduction"); }
    uint32_t GetJoinOption() const { return ReadU8("JoinOption"); }
    uint32_t GetSkillSetting() const { return ReadU8("SkillSetting"); }
    uint32_t GetSiegeValue() const { return ReadU32("SiegeValue"); }
    uint32_t GetSiegeSetting() const { return ReadU8("SiegeSetting"); }
};
