#pragma once

#include <cstdint>

#include "Game/data/mdb/GPMDBRecord.h"

// Master-data records of skills: effects, abnormal modules, skill templates and hit data.

// A skill effect (section 11); the battle runs types above 499 as special effects.
class GPMDBSkillEffectTemplate : public GPMDBRecord<18> {
public:
    uint32_t GetID() const { return U32(0); }
    int16_t GetKind() const { return static_cast<int16_t>(I16(4)); }
    // For a module whose second parameter is 500: the id of the effect run instead.
    uint32_t GetValue1() const { return U32(6); }
    uint32_t GetValue2() const { return U32(10); }
    uint32_t GetValue3() const { return U32(14); }
};

// A skill's abnormal (status) module (section 12), linked to its effect by the loader.
class GPMDBSkillAbnormalTemplateS : public GPMDBRecord<30> {
public:
    uint32_t GetID() const { return U32(0); }
    uint32_t GetSkillID() const { return U32(4); }
    uint32_t GetEffectID() const { return U32(8); }
    int16_t GetKind() const { return static_cast<int16_t>(I16(12)); }
    int16_t GetParam1() const { return static_cast<int16_t>(I16(14)); }
    int16_t GetParam2() const { return static_cast<int16_t>(I16(16)); }
    int16_t GetParam3() const { return static_cast<int16_t>(I16(18)); }
    uint32_t GetChance() const { return U32(20); }
    // 1 or more: the module stays on the unit it hit.
    int16_t GetDuration() const { return static_cast<int16_t>(I16(24)); }
    uint32_t GetValue26() const { return U32(26); }
    // The effect of GetEffectID, null when the master data has none.
    const GPMDBSkillEffectTemplate* GetEffect() const { return m_effect; }
    void SetEffect(const GPMDBSkillEffectTemplate* effect) { m_effect = effect; }

private:
    const GPMDBSkillEffectTemplate* m_effect = nullptr;
};

// A skill template (section 10) with the abnormal modules of section 12 that name it, in file order.
class GPMDBSkillTemplate : public GPMDBRecord<1297> {
public:
    uint32_t GetID() const { return U32(0); }
    const char* GetName() const { return TextAt(4); }
    // 1..9; the pick lists sort by it.
    int16_t GetSkillType() const { return static_cast<int16_t>(I16(84)); }
    // 0..13; 14 and above count as 0.
    int16_t GetTriggerKind() const { return static_cast<int16_t>(I16(86)); }
    int16_t GetSubType() const { return static_cast<int16_t>(I16(88)); }
    uint8_t GetValue90() const { return static_cast<uint8_t>(U8(90)); }
    // Seconds.
    uint32_t GetCooldown() const { return U32(91); }
    int16_t GetIconID() const { return static_cast<int16_t>(I16(95)); }
    const char* GetDescription() const { return TextAt(97); }
    static constexpr int kMaxModules = 5;

    int32_t GetModuleCount() const { return m_moduleCount; }
    // Module 0 .. count - 1, else null.
    const GPMDBSkillAbnormalTemplateS* GetModule(int index) const {
        const bool inside = index >= 0 && index < m_moduleCount &&
                            static_cast<size_t>(index) < sizeof m_modules / sizeof m_modules[0];
        return inside ? m_modules[index] : nullptr;
    }
    // Appends a module; a sixth and later one is refused.
    bool AddModule(const GPMDBSkillAbnormalTemplateS* module) {
        if (m_moduleCount >= kMaxModules) {
            return false;
        }
        m_modules[m_moduleCount++] = module;
        return true;
    }

    void TerminateTexts() {
        TerminateText(4, 80);
        TerminateText(97, 1200);
    }

private:
    int32_t m_moduleCount = 0;
    const GPMDBSkillAbnormalTemplateS* m_modules[kMaxModules] = {};
};

// The per-hit data of one hero's skill (section 13), keyed by hero template id and skill number.
class GPMDBSkillHitData : public GPMDBRecord<70> {
public:
    uint32_t GetHeroTemplateID() const { return U32(0); }
    int32_t GetSkillNumber() const { return static_cast<int32_t>(I32(4)); }
    uint8_t GetValue8() const { return static_cast<uint8_t>(U8(8)); }
    uint8_t GetApproachFlag() const { return static_cast<uint8_t>(U8(9)); }
    uint32_t GetMoveWindowStart() const { return U32(10); }
    uint32_t GetMoveWindowEnd() const { return U32(14); }
    float GetRange() const { return F32(18); }
    // 0: the hits land at once.
    uint32_t GetProjectileID() const { return U32(22); }
    uint32_t GetTotalRatio() const { return U32(66); }
    static constexpr int kMaxHits = 5;

    // The highest hit 1..5 whose first value is above 0; 0 when none is.
    int GetHitCount() const {
        for (int i = kMaxHits; i >= 1; --i) {
            if (I32(26 + 4 * static_cast<size_t>(i - 1)) > 0) {
                return i;
            }
        }
        return 0;
    }
    // The first and second value of hit index 0..4; 0 outside.
    int32_t GetHitValue(int index) const {
        return index >= 0 && index < kMaxHits ? I32(26 + 4 * static_cast<size_t>(index)) : 0;
    }
    int32_t GetHitValue2(int index) const {
        return index >= 0 && index < kMaxHits ? I32(46 + 4 * static_cast<size_t>(index)) : 0;
    }
};
