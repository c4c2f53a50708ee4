#pragma once

#include <cstdint>

// The cooldown of one active skill: which skill, when (game clock, ms) it can be used again and how long
// its cooldown is (ms).
class GPSkillCoolTime {
public:
    GPSkillCoolTime() = default;

    void Reset() {
        m_skillID = 0;
        m_readyTime = 0;
        m_coolTime = 0;
    }

    void Set(uint32_t skillID, uint32_t readyTime) {
        m_skillID = skillID;
        m_readyTime = readyTime;
    }
    void SetReadyTime(uint32_t readyTime) { m_readyTime = readyTime; }
    void SetCoolTime(uint32_t coolTime) { m_coolTime = coolTime; }

    uint32_t GetSkillID() const { return m_skillID; }
    uint32_t GetReadyTime() const { return m_readyTime; }
    uint32_t GetCoolTime() const { return m_coolTime; }
    // Skill id 0 marks an empty entry.
    bool IsSet() const { return m_skillID != 0; }

private:
    uint32_t m_skillID = 0;
    uint32_t m_readyTime = 0;
    uint32_t m_coolTime = 0;
};
