#pragma once

#include <cstdint>

#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBSkillRecords.h"
#include "Game/data/units/GPMoveObject.h"

// Where the skill rules keep their per-unit marks and read their record fields. The unit record has no
// named field for these marks, so they live in its battle flags (flags 1, 2, 6, 8 and 9 are cleared whenever
// a deck is prepared for battle):
//
//   battle flag 1   killed by a preceding hit of the running skill (only the damage rules set it)
//   battle flag 2   killed by reflected damage in the running skill
//                   (both, and the damage value below, last only as long as that skill's modules: see
//                   GCSkillManager::SkillMarksScope)
//   battle flag 6   trigger pending, the death-trigger mark (set before a death trigger runs, cleared when a
//                   slot runs nothing and when the unit's own stored hits have been applied)
//   battle flag 8   revival mark: a unit holding abnormal 30 died, or its kind-30 effect ended; the end of
//                   an action and the turn end read it as the substitute-pending flag
//   battle flag 11  forced intelligence bonus on every hit
//
// Other unit values: pending HP = HP snapshot, pending damage = damage value (the running skill's last
// hit), death-guard count = kind-29 charges, shield charges = kind-31 / kind-33 charges, countdown = kind-7
// charges, reflection / drain / area reduction percents = the kind 1..3, 8 and 23 values, per-turn heals =
// effect values 1 and 2, the level-gap flags = level flags 1 and 2, the boss attack bonus = extra attack 1,
// slot run counts = skill counters 1..3, delayed damage = the kind-12 value, damage over time of kinds
// 155..157 = the kind 14..16 values, the normal attack's chances of kinds 11..13 = abnormal slot values
// 1..3, the heal reduction = the kind-24 value, the heal bonus = the passive value.
namespace BattleUnit {

inline uint8_t GetKilledFlag(const GPMoveObject* u) {
    return u->GetBattleFlag1();
}
inline void SetKilledFlag(GPMoveObject* u, uint8_t v) {
    u->SetBattleFlag1(v);
}
inline uint8_t GetKilledByReflectFlag(const GPMoveObject* u) {
    return u->GetBattleFlag2();
}
inline void SetKilledByReflectFlag(GPMoveObject* u, uint8_t v) {
    u->SetBattleFlag2(v);
}
inline void SetDeathTriggerFired(GPMoveObject* u) {
    u->SetBattleFlag6(1);
}
inline void ClearTriggerPending(GPMoveObject* u) {
    u->SetBattleFlag6(0);
}
inline void SetAbnormalReviveFlag(GPMoveObject* u) {
    u->SetBattleFlag8(1);
}
inline bool IsForcedBonusHit(const GPMoveObject* u) {
    return u->GetBattleFlag11() != 0;
}

inline int32_t GetPendingHP(const GPMoveObject* u) {
    return u->GetHPSnapshot();
}
inline void SetPendingHP(GPMoveObject* u, int32_t hp) {
    u->SetHPSnapshot(hp);
}
inline int32_t GetDeathGuardCount(const GPMoveObject* u) {
    return u->GetAbnormalKind29Charges();
}
// A boss's combo attack: the turn rule arms it at some combo counts, and the damage rules add it to the
// boss's unbuffed attack.
inline int32_t GetBossAttackBonus(const GPMoveObject* u) {
    return u->GetExtraAttack1();
}
inline void SetComboAttack(GPMoveObject* u, int32_t v) {
    u->SetExtraAttack1(v);
}
inline int32_t GetReflectPercent(const GPMoveObject* u) {
    return u->GetAbnormalKind3Value();
}
inline int32_t GetPhysicalReflectPercent(const GPMoveObject* u) {
    return u->GetAbnormalKind1Value();
}
inline int32_t GetMagicReflectPercent(const GPMoveObject* u) {
    return u->GetAbnormalKind2Value();
}
inline int32_t GetDrainPercent(const GPMoveObject* u) {
    return u->GetAbnormalKind8Value();
}
inline int32_t GetAreaDamageReduction(const GPMoveObject* u) {
    return u->GetAbnormalKind23Value();
}
inline int32_t GetSlotTriggerCount(const GPMoveObject* u, int slot) {
    return u->GetSkillCounter(slot);
}
// An abnormal with a per-turn effect carries the converted flag of its template.
inline bool HasTickEffect(const GPAbnormal& a) {
    return a.GetConvertedFlag() != 0;
}
inline int32_t GetHealBonus(const GPMoveObject* u) {
    return u->GetPassiveValue();
}
inline int32_t GetHealReduction(const GPMoveObject* u) {
    return u->GetAbnormalKind24Value();
}
inline bool IsAlive(const GPMoveObject* u) {
    return u->GetActionState() != GPMoveObject::kDeadState;
}

// The battle computation's further per-unit values, kept in fields of the unit record that had no reader:
//
//   battle flag 3, 4, 5   form flags of a transform (cleanse first, model flag, arm skills now)
//   battle flag 7         transformed (kind 467)
//   battle flag 10        revived by an effect (kinds 203, 464, 468); the return to the battle reads it as
//                         its transform-on-revive flag and clears it
//   battle flag 11        intelligence proc of the running attack; the return to idle and the fall end it
//   battle flag 8         substitute pending (the revival mark above)
//   battle flag 9         fell by a hit shown on the unit itself: the fall the end of its action shows
//   stored template id    the template to return to after a transform to a given template
//   option 500 value      the item skill id
//   item option values 11, 12, 114 / second option value 114   item pierce, true-damage and drain chances
//   kind-21 value         pierce chance under abnormal kind 21; kind-25 value: max-HP damage percent
inline uint8_t GetIntelligenceProc(const GPMoveObject* u) {
    return u->GetBattleFlag11();
}
inline void SetIntelligenceProc(GPMoveObject* u, uint8_t v) {
    u->SetBattleFlag11(v);
}
// The revival mark under the names of the substitute end (the end of an action, the turn end) that reads it.
inline void SetSubstitutePending(GPMoveObject* u) {
    u->SetBattleFlag8(1);
}
inline uint8_t GetSubstitutePending(const GPMoveObject* u) {
    return u->GetBattleFlag8();
}
inline void ClearSubstitutePending(GPMoveObject* u) {
    u->SetBattleFlag8(0);
}
inline int32_t GetEffectPierceChance(const GPMoveObject* u) {
    return u->GetAbnormalSlotValue1();
}
inline int32_t GetEffectTrueDamageChance(const GPMoveObject* u) {
    return u->GetAbnormalSlotValue2();
}
inline int32_t GetBonusCriticalChance(const GPMoveObject* u) {
    return u->GetAbnormalSlotValue3();
}
inline int32_t GetItemPierceChance(const GPMoveObject* u) {
    return u->GetItemOptionValue11();
}
inline int32_t GetItemTrueDamageChance(const GPMoveObject* u) {
    return u->GetItemOptionValue12();
}
inline int32_t GetItemDrainPercent(const GPMoveObject* u) {
    return u->GetItemOptionValue114();
}
inline int32_t GetItemSkillDrainPercent(const GPMoveObject* u) {
    return u->GetSecondOptionValue114();
}
inline int32_t GetAbnormalPierceChance(const GPMoveObject* u) {
    return u->GetAbnormalKind21Value();
}
inline int32_t GetMaxHPDamagePercent(const GPMoveObject* u) {
    return u->GetAbnormalKind25Value();
}
inline int32_t GetItemSkillID(const GPMoveObject* u) {
    return u->GetOption500Value();
}
inline void SetRevivedFlag(GPMoveObject* u, uint8_t v) {
    u->SetBattleFlag10(v);
}
// The revived flag as the return to the battle reads it: the effect that revived the unit takes its
// lasting form (transform, substitutes, survive mark) once the unit is back, then the flag is spent.
inline uint8_t IsTransformOnRevive(const GPMoveObject* u) {
    return u->GetBattleFlag10();
}
inline void ClearTransformOnRevive(GPMoveObject* u) {
    u->SetBattleFlag10(0);
}
inline void SetTransformedFlag(GPMoveObject* u, uint8_t v) {
    u->SetBattleFlag7(v);
}
inline uint8_t IsTransformed(const GPMoveObject* u) {
    return u->GetBattleFlag7();
}
// A unit kept at 1 HP by its survive charges under abnormal kind 29.
inline bool IsSurviving(const GPMoveObject* u) {
    return u->GetAbnormalKind29Charges() > 0 && u->GetAbnormalCount(29) >= 1;
}

} // namespace BattleUnit

// The skill records' battle fields under the names the rules use.
namespace BattleRecord {

// Which side the targets come from, and how they are chosen (1 = the caster itself, 3 = the whole side).
inline int16_t GetTargetRule(const GPMDBSkillTemplate* s) {
    return s->GetSkillType();
}
inline int16_t GetTargetMode(const GPMDBSkillTemplate* s) {
    return s->GetSubType();
}
// 3 marks a harmful module whose chance follows the level gap in the arena.
inline int16_t GetModuleClass(const GPMDBSkillAbnormalTemplateS* m) {
    return m->GetKind();
}
// 500: the linked effect only names the real one in its value1.
inline int16_t GetEffectLinkKind(const GPMDBSkillAbnormalTemplateS* m) {
    return m->GetParam2();
}
constexpr int16_t kLinkThroughValue1 = 500;
// The character effect a module shows while it lasts (0 none).
inline uint32_t GetEffectNumber(const GPMDBSkillAbnormalTemplateS* m) {
    return m->GetValue26();
}
// The template a hero turns into (the hero field at 253).
inline uint32_t GetTransformTargetID(const GPMDBHeroTemplateS* h) {
    return h->GetValue253();
}
// A critical normal attack lands in two blows when the second critical frame is set.
inline bool HasDoubleHit(const GPMDBHeroTemplateS* h) {
    return h->GetCriticalHitFrame2() != 0;
}

} // namespace BattleRecord
