#pragma once

#include <cstdint>

#include "Game/data/units/GPSkillCoolTime.h"

// The cooldowns of a unit's two active skills (entry 0 the first, entry 1 the second) and one value that
// the battle setup hands to the battle driver.
class GPSkillCoolTimeSet {
public:
    static constexpr int kEntryCount = 2;

    GPSkillCoolTimeSet() = default;

    void Reset();

    // Entry 0 or 1; null for any other index.
    GPSkillCoolTime* GetEntry(int index);
    const GPSkillCoolTime* GetEntry(int index) const;
    // The first entry (0, then 1) of the skill; null when neither holds it.
    GPSkillCoolTime* FindEntry(uint32_t skillID);
    const GPSkillCoolTime* FindEntry(uint32_t skillID) const;
    // The ready time of the skill's entry, 0 when none holds it.
    uint32_t GetReadyTimeOf(uint32_t skillID) const;

    uint32_t GetValue() const { return m_value; }
    void SetValue(uint32_t value) { m_value = value; }

private:
    GPSkillCoolTime m_entries[kEntryCount];
    uint32_t m_value = 0;
};
