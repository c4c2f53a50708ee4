/*
 * Fills a card in one call and hands its name back as a view into the card, so the view must not
 * outlive the card or be kept across another Set.
 */
#include "Game/data/records/GPWildCard.h"

#include <cstring>

int GPWildCard::Set(const GPUserName* userRecord, uint32_t templateID, uint8_t grade, int16_t level,
                    uint8_t enchant, int32_t coolTime, const char* name, uint16_t flags) {
    if (userRecord == nullptr) {
        return 0;
    }
    m_userRecord = *userRecord;
    m_heroTemplateID = templateID;
    m_grade = grade;
    m_level = level;
    m_enchant = enchant;
    m_coolTime = coolTime;
    // Clears what a longer earlier name would leave behind. A name of 64 characters fills the
    // field with no terminator, which is why GetFriendName bounds its length too.
    std::memset(m_friendName, 0, sizeof(m_friendName));
    if (name != nullptr) {
        // Stops at the text's end, so a short text is never read past.
        std::memcpy(m_friendName, name, strnlen(name, kNameSize));
    }
    // For example, flags 0x0102 give name flag 2 and extra flag 1.
    m_nameFlag = static_cast<uint8_t>(flags & 0xFF);
    m_extraFlag = static_cast<uint8_t>(flags >> 8);
    return 1;
}

std::string_view GPWildCard::GetFriendName(uint8_t* nameFlag) const {
    if (nameFlag != nullptr) {
        *nameFlag = m_nameFlag;
    }
    return {m_friendName, strnlen(m_friendName, kNameSize)};
}
