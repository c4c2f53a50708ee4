#pragma once

#include <cstdint>
#include <string_view>

#include "Game/protocol/core/GPUserName.h"

// A hero lent by a friend for one battle: the friend's record and name, the hero it lends and the time
// left before the card can be used again.
class GPWildCard {
public:
    static constexpr int kNameSize = 64;

    GPWildCard() = default;

    // 0 and nothing changed without a user record. The name is taken from a 64-byte text field; the low
    // byte of the flags becomes the name flag, the high byte the extra flag.
    int Set(const GPUserName* userRecord, uint32_t templateID, uint8_t grade, int16_t level, uint8_t enchant,
            int32_t coolTime, const char* name, uint16_t flags);

    const GPUserName& GetUserRecord() const { return m_userRecord; }
    uint32_t GetHeroTemplateID() const { return m_heroTemplateID; }
    uint8_t GetGrade() const { return m_grade; }
    int16_t GetLevel() const { return m_level; }
    uint8_t GetEnchant() const { return m_enchant; }
    // 0: usable now.
    int32_t GetCoolTime() const { return m_coolTime; }
    uint8_t GetExtraFlag() const { return m_extraFlag; }
    // The name text, never read past its field; the name flag goes to nameFlag when given.
    std::string_view GetFriendName(uint8_t* nameFlag) const;

private:
    GPUserName m_userRecord;
    uint32_t m_heroTemplateID = 0;
    uint8_t m_grade = 0;
    int16_t m_level = 0;
    uint8_t m_enchant = 0;
    int32_t m_coolTime = 0;
    uint8_t m_extraFlag = 0;
    char m_friendName[kNameSize] = {};
    uint8_t m_nameFlag = 0;
};
