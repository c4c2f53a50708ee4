#pragma once

#include <cstdint>

class GPMDBSkillAbnormalTemplateS;

// One abnormal (status) effect active on a battle unit, built from its master-data template.
class GPAbnormal {
public:
    // The template kind stored under kind 3 with the converted flag set.
    static constexpr int16_t kConvertedTemplateKind = 8;
    static constexpr int16_t kConvertedKind = 3;

    GPAbnormal() = default;

    // Copies the template's id, value, kind, parameters and count; the value set by whoever added the
    // effect stays. A null template changes nothing.
    void InitFromTemplate(const GPMDBSkillAbnormalTemplateS* abnormalTemplate);

    uint32_t GetAbnormalID() const { return m_abnormalID; }
    uint32_t GetTemplateValue() const { return m_templateValue; }
    int16_t GetKind() const { return m_kind; }
    int16_t GetParam1() const { return m_param1; }
    int16_t GetParam2() const { return m_param2; }
    int16_t GetParam3() const { return m_param3; }
    uint8_t GetConvertedFlag() const { return m_convertedFlag; }
    int16_t GetRemainCount() const { return m_remainCount; }
    uint32_t GetValue() const { return m_value; }
    void SetValue(uint32_t value) { m_value = value; }

    // One turn or hit less: 1, or 0 when none is left.
    int DecRemainCount();
    // n less in 16 bits, never below 0: 1, or 0 when none is left.
    int SubRemainCount(int16_t n);

private:
    uint32_t m_abnormalID = 0;
    uint32_t m_templateValue = 0;
    int16_t m_kind = 0;
    int16_t m_param1 = 0;
    int16_t m_param2 = 0;
    int16_t m_param3 = 0;
    uint8_t m_convertedFlag = 0;
    int16_t m_remainCount = 0;
    uint32_t m_value = 0;
};
