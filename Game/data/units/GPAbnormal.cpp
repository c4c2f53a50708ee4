#include "Game/data/units/GPAbnormal.h"

#include "Game/data/mdb/GPMDBSkillRecords.h"

void GPAbnormal::InitFromTemplate(const GPMDBSkillAbnormalTemplateS* abnormalTemplate) {
    if (abnormalTemplate == nullptr) {
        return;
    }
    m_abnormalID = abnormalTemplate->GetID();
    m_templateValue = abnormalTemplate->GetSkillID();
    const int16_t kind = abnormalTemplate->GetKind();
    if (kind == kConvertedTemplateKind) {
        m_kind = kConvertedKind;
        m_convertedFlag = 1;
    } else {
        m_kind = kind;
        m_convertedFlag = 0;
    }
    m_param1 = abnormalTemplate->GetParam1();
    m_param2 = abnormalTemplate->GetParam2();
    m_param3 = abnormalTemplate->GetParam3();
    m_remainCount = abnormalTemplate->GetDuration();
}

int GPAbnormal::DecRemainCount() {
    if (m_remainCount < 1) {
        return 0;
    }
    --m_remainCount;
    return 1;
}

int GPAbnormal::SubRemainCount(int16_t n) {
    if (m_remainCount < 1) {
        return 0;
    }
    const int16_t left = static_cast<int16_t>(m_remainCount - n);
    m_remainCount = left < 0 ? int16_t{0} : left;
    return 1;
}
