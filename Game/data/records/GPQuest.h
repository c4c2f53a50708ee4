#pragma once

#include <cstdint>

// One quest of the local user: its template keys (type and id), value, progress, state and the byte the
// quest list reads with it.
class GPQuest {
public:
    GPQuest() = default;

    void Reset() { *this = GPQuest(); }

    int16_t GetQuestType() const { return m_questType; }
    void SetQuestType(int16_t type) { m_questType = type; }
    int16_t GetQuestID() const { return m_questID; }
    void SetQuestID(int16_t id) { m_questID = id; }
    uint32_t GetQuestValue() const { return m_questValue; }
    void SetQuestValue(uint32_t value) { m_questValue = value; }
    // Complete when it reaches the template's goal.
    uint32_t GetProgress() const { return m_progress; }
    void SetProgress(uint32_t progress) { m_progress = progress; }
    uint32_t GetState() const { return m_state; }
    void SetState(uint32_t state) { m_state = state; }
    uint8_t GetNewFlag() const { return m_newFlag; }
    void SetNewFlag(uint8_t flag) { m_newFlag = flag; }

private:
    [[maybe_unused]] uint8_t m_spare1[8] = {};
    int16_t m_questType = 0;
    int16_t m_questID = 0;
    uint32_t m_questValue = 0;
    uint32_t m_progress = 0;
    uint32_t m_state = 0;
    [[maybe_unused]] uint8_t m_spare2[24] = {};
    uint8_t m_newFlag = 0;
};
