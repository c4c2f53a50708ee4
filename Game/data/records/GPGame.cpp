/*
 * Holds the state of the running play as plain fields, together with a queue of reserved skills.
 * The queue runs from oldest at the front to newest at the back, and ReserveSkill keeps each pair
 * of uid and slot in it at most once. The wave methods move offset and index together, so the
 * offset depends on which of them were called and in what order.
 */
#include "Game/data/records/GPGame.h"

#include <algorithm>

void GPGame::Reset() {
    m_stageID = 0;
    m_playValue = 0;
    m_waveIndex = 0;
    m_waveCount = 0;
    m_gameType = 0;
    m_waveOffsetX = 0.0f;
    m_wildCardRequest = 0;
    m_wildCardState = 0;
    m_wildCardTemplateID = 0;
    m_wildCardLevel = 0;
    m_wildCardEnchant = 0;
    m_battleFlag = 0;
    m_heroRemoved = 0;
    m_reserved.clear();
    m_battleStartValue1 = 0;
    m_battleStartValue2 = 0;
    m_battleStartFlag = 0;
    m_spare = 0;
    m_wildCardName.clear();
    m_wildCardFlag = 0;
    m_useTodayHero = 0;
    m_resultFlag = 0;
    m_syncFlag = 0;
}

void GPGame::AdvanceWave() {
    m_waveOffsetX += 10.0f;
    ++m_waveIndex;
}

void GPGame::AdvanceWaveLong() {
    // The index is tested before it is raised. Starting from index 0 and offset 0, three calls
    // give 30, 64 and 94.
    m_waveOffsetX += m_waveIndex == 1 ? 34.0f : 30.0f;
    ++m_waveIndex;
}

void GPGame::SetSelectedWildCard(uint32_t templateID, int16_t level, uint8_t enchant, const char* name,
                                 uint8_t flag) {
    m_wildCardTemplateID = templateID;
    m_wildCardLevel = level;
    m_wildCardEnchant = enchant;
    // Building a std::string from a null pointer is undefined, hence the empty text instead.
    m_wildCardName = name != nullptr ? name : "";
    m_wildCardFlag = flag;
}

const char* GPGame::GetSelectedWildCardName(uint8_t* flag) const {
    if (flag != nullptr) {
        *flag = m_wildCardFlag;
    }
    // The pointer belongs to the stored string and may become invalid once the name is set again
    // or reset.
    return m_wildCardName.c_str();
}

void GPGame::ReserveSkill(uint64_t uid, int32_t slot, int32_t limit) {
    if (uid == 0) {
        return;
    }
    // Removing the equal entry first moves a repeated reservation to the back and keeps it from
    // counting against the limit. With limit 2 and queue A, B, reserving A again gives B, A, while
    // reserving C gives B, C.
    RemoveReservedSkill(uid, slot);
    const size_t cap = limit < 1 ? 1 : static_cast<size_t>(limit);
    if (!m_reserved.empty() && m_reserved.size() >= cap) {
        // One entry at most is dropped for the limit in a call, so a queue already longer than a
        // lowered limit keeps its length.
        m_reserved.pop_front();
    }
    m_reserved.push_back(stDataReserveSkill{uid, slot});
}

bool GPGame::RemoveReservedSkill(uint64_t uid, int32_t slot) {
    if (uid == 0) {
        return false;
    }
    const size_t before = m_reserved.size();
    // remove_if moves the kept entries forward in their old order and erase cuts off the rest, so
    // the age order survives.
    m_reserved.erase(
        std::remove_if(m_reserved.begin(), m_reserved.end(),
                       [&](const stDataReserveSkill& e) { return e.uid == uid && e.slot == slot; }),
        m_reserved.end());
    return m_reserved.size() != before;
}

bool GPGame::RemoveReservedSkillsOf(uint64_t uid) {
    if (uid == 0) {
        return false;
    }
    const size_t before = m_reserved.size();
    m_reserved.erase(std::remove_if(m_reserved.begin(), m_reserved.end(),
                                    [&](const stDataReserveSkill& e) { return e.uid == uid; }),
                     m_reserved.end());
    return m_reserved.size() != before;
}

int GPGame::PopReservedSkill() {
    if (m_reserved.empty()) {
        return 0;
    }
    m_reserved.pop_front();
    return 1;
}

int GPGame::GetReservedSkillOrder(uint64_t uid, int32_t slot) const {
    for (size_t i = 0; i < m_reserved.size(); ++i) {
        if (m_reserved[i].uid == uid && m_reserved[i].slot == slot) {
            // The position counts from 1 so that 0 can mean absent, which IsSkillReserved relies
            // on.
            return static_cast<int>(i) + 1;
        }
    }
    return 0;
}
