#pragma once

#include <cstdint>

#include "Game/data/mdb/GPMDBRecord.h"

// Master-data records of heroes: templates, enchant steps, upgrades and costumes.

// A hero template (section 5): identity, growth, base stats, model, skills and texts of one hero.
class GPMDBHeroTemplateS : public GPMDBRecord<1514> {
public:
    uint32_t GetID() const { return U32(0); }
    // Shared by the templates of one hero line.
    uint32_t GetGroupID() const { return U32(4); }
    const char* GetName() const { return TextAt(8); }
    // Shown before the name, joined with one blank.
    const char* GetNamePrefix() const { return TextAt(88); }
    int16_t GetJob() const { return static_cast<int16_t>(I16(168)); }
    uint8_t GetGrade() const { return static_cast<uint8_t>(U8(170)); }
    uint8_t IsBoss() const { return static_cast<uint8_t>(U8(171)); }
    // At least 1: the hero attacks physically.
    uint32_t GetPhysicalAttack() const { return U32(172); }
    uint32_t GetMagicAttack() const { return U32(176); }
    uint32_t GetDefence() const { return U32(180); }
    uint32_t GetMaxHP() const { return U32(184); }
    float GetAttackGrowth() const { return F32(188); }
    float GetDefenceGrowth() const { return F32(192); }
    float GetMaxHPGrowth() const { return F32(196); }
    int16_t GetCritical() const { return static_cast<int16_t>(I16(200)); }
    int16_t GetBlock() const { return static_cast<int16_t>(I16(202)); }
    int16_t GetSpareStat() const { return static_cast<int16_t>(I16(204)); }
    int16_t GetCounterattack() const { return static_cast<int16_t>(I16(206)); }
    int16_t GetIntelligence() const { return static_cast<int16_t>(I16(208)); }
    float GetAttackRange() const { return F32(210); }
    float GetSkillRange() const { return F32(214); }
    uint32_t GetAttackSpeed() const { return U32(218); }
    float GetMoveSpeed() const { return F32(222); }
    // Frames in thirtieths of a second.
    int16_t GetNormalHitFrame() const { return static_cast<int16_t>(I16(226)); }
    // 0: the normal attack hits directly.
    uint32_t GetNormalProjectileID() const { return U32(228); }
    uint32_t GetCriticalProjectileID() const { return U32(232); }
    uint8_t GetCriticalApproach() const { return static_cast<uint8_t>(U8(236)); }
    // Counted only by the template sum, like the fields at 239, 253 and 277.
    int16_t GetValue237() const { return static_cast<int16_t>(I16(237)); }
    int16_t GetValue239() const { return static_cast<int16_t>(I16(239)); }
    int16_t GetCriticalHitFrame1() const { return static_cast<int16_t>(I16(241)); }
    // 0: one critical blow only.
    int16_t GetCriticalHitFrame2() const { return static_cast<int16_t>(I16(243)); }
    // Also the unit's second movement speed.
    float GetBodyWidth() const { return F32(245); }
    float GetBodyHeight() const { return F32(249); }
    uint32_t GetValue253() const { return U32(253); }
    uint32_t GetPassiveSkillID1() const { return U32(257); }
    uint32_t GetPassiveSkillID2() const { return U32(261); }
    uint32_t GetPassiveSkillID3() const { return U32(265); }
    // Skill slot 0.
    uint32_t GetActiveSkillID1() const { return U32(269); }
    // Skill slot 1.
    uint32_t GetActiveSkillID2() const { return U32(273); }
    uint32_t GetValue277() const { return U32(277); }
    int16_t GetModelID() const { return static_cast<int16_t>(I16(281)); }
    int16_t GetIconID() const { return static_cast<int16_t>(I16(283)); }
    // The hero book's explanation.
    const char* GetDescription() const { return TextAt(285); }
    // Non-zero: a grade-4 hero uses the hidden grade names.
    uint8_t IsHidden() const { return static_cast<uint8_t>(U8(685)); }
    const char* GetSecondDescription() const { return TextAt(686); }
    uint32_t GetBattleValue() const { return U32(1086); }
    uint32_t GetTrailKind() const { return U32(1090); }
    float GetTrailInterval() const { return F32(1094); }
    const char* GetTrailFile() const { return TextAt(1098); }
    float GetGaugeOffsetX() const { return F32(1498); }
    float GetShadowScale() const { return F32(1502); }
    float GetShadowOffsetX() const { return F32(1506); }
    float GetShadowOffsetY() const { return F32(1510); }
    // Skill ids 1..3 (the passive skills at 257, 261, 265); 0 for any other index.
    uint32_t GetSkillIDByIndex(int index) const {
        return index >= 1 && index <= 3 ? U32(257 + 4 * static_cast<size_t>(index - 1)) : 0;
    }

    void TerminateTexts() {
        TerminateText(8, 80);
        TerminateText(88, 80);
        TerminateText(285, 400);
        TerminateText(686, 400);
        TerminateText(1098, 400);
    }
};

// One hero enchant step (section 3), keyed by target grade, target enchant level and material grade.
class GPMDBHeroEnchantTemplate : public GPMDBRecord<23> {
public:
    uint32_t GetValue0() const { return U32(0); }
    uint8_t GetTargetGrade() const { return static_cast<uint8_t>(U8(4)); }
    uint8_t GetTargetEnchant() const { return static_cast<uint8_t>(U8(5)); }
    uint8_t GetMaterialGrade() const { return static_cast<uint8_t>(U8(6)); }
    // Hundredths of a percent; 10000 shows no enchant points.
    uint32_t GetSuccessRate() const { return U32(7); }
    uint32_t GetCost() const { return U32(11); }
    // Hundredths of the points shown.
    uint32_t GetFailEnchantPoint() const { return U32(15); }
    uint32_t GetCriticalRate() const { return U32(19); }
    // The table key: target grade << 16 | target enchant << 8 | material grade.
    int32_t GetKey() const { return GetTargetGrade() << 16 | GetTargetEnchant() << 8 | GetMaterialGrade(); }
};

// The upgrade of one hero template (section 4).
class GPMDBHeroUpgradeTemplate : public GPMDBRecord<20> {
public:
    uint32_t GetValue0() const { return U32(0); }
    // The key: the hero template that is upgraded.
    uint32_t GetSourceHeroID() const { return U32(4); }
    uint32_t GetMaterialTemplateID() const { return U32(8); }
    uint32_t GetResultTemplateID() const { return U32(12); }
    uint32_t GetCost() const { return U32(16); }
};

// A costume (section 25) that the heroes of one hero group can wear.
class GPMDBCostumeTemplate : public GPMDBRecord<119> {
public:
    uint32_t GetCostumeID() const { return U32(0); }
    const char* GetName() const { return TextAt(4); }
    // The hero group of the wearers.
    uint32_t GetGroupID() const { return U32(84); }
    int16_t GetHPBonus() const { return static_cast<int16_t>(I16(88)); }
    int16_t GetAttackBonus() const { return static_cast<int16_t>(I16(90)); }
    // The magic attack bonus.
    int16_t GetAttackBonusAlt() const { return static_cast<int16_t>(I16(92)); }
    int16_t GetDefenceBonus() const { return static_cast<int16_t>(I16(94)); }
    uint32_t GetAttackSpeedBonus() const { return U32(96); }
    // In rubies.
    uint32_t GetPrice() const { return U32(100); }
    int16_t GetCostumeIconID() const { return static_cast<int16_t>(I16(104)); }
    // Shop state of the costume screens.
    int8_t GetNewMark() const { return static_cast<int8_t>(I8(106)); }
    // Icon of the costumed hero.
    uint32_t GetIconID() const { return U32(107); }
    uint32_t GetValue111() const { return U32(111); }
    uint32_t GetTopazPrice() const { return U32(115); }

    void TerminateTexts() { TerminateText(4, 80); }
};
