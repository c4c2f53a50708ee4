#include "Game/data/units/GPSkillCoolTimeSet.h"

void GPSkillCoolTimeSet::Reset() {
    for (GPSkillCoolTime& entry : m_entries) {
        entry.Reset();
    }
    m_value = 0;
}

GPSkillCoolTime* GPSkillCoolTimeSet::GetEntry(int index) {
    return index >= 0 && index < kEntryCount ? &m_entries[index] : nullptr;
}

const GPSkillCoolTime* GPSkillCoolTimeSet::GetEntry(int index) const {
    return index >= 0 && index < kEntryCount ? &m_entries[index] : nullptr;
}

GPSkillCoolTime* GPSkillCoolTimeSet::FindEntry(uint32_t skillID) {
    for (GPSkillCoolTime& entry : m_entries) {
        if (entry.GetSkillID() == skillID) {
            return &entry;
        }
    }
    return nullptr;
}

const GPSkillCoolTime* GPSkillCoolTimeSet::FindEntry(uint32_t skillID) const {
    return const_cast<GPSkillCoolTimeSet*>(this)->FindEntry(skillID);
}

uint32_t GPSkillCoolTimeSet::GetReadyTimeOf(uint32_t skillID) const {
    const GPSkillCoolTime* entry = FindEntry(skillID);
    return entry != nullptr ? entry->GetReadyTime() : 0;
}
