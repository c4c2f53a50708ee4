#pragma once

#include <cstdint>

#include "Game/data/mdb/GPMDBSkillRecords.h"
#include "Game/data/units/GPMoveObject.h"

// Where the skill rules keep their per-unit marks and read their record fields. The unit record has no
// named field for these marks, so they live in its battle flags (flags 1, 2, 6 and 8 are cleared whenever a
// deck is prepared for battle):
//
//   battle flag 1   killed by the running hit
//   battle flag 2   killed by reflected damage
//   battle flag 6   trigger pending (set before a death trigger runs, cleared when a slot runs nothing)
//   battle flag 8   revival mark (the dying unit had abnormal 30)
//   battle flag 11  forced intelligence bonus on every hit
//
// Other unit values: pending HP = HP snapshot, pending damage = damage value, death-guard count = kind-29
// charges, shield charges = kind-31 / kind-33 charges, countdown = kind-7 charges, reflection / drain / area
// reduction percents = the kind 1..3, 8 and 23 values, per-turn heals = effect values 1 and 2, the level-gap
// flags = level flags 1 and 2, the boss attack bonus = extra attack 1, slot run counts = skill counters 1..3,
// the last applied triggered effect = sync value 7, delayed damage = the kind-12 value, damage over time of
// kinds 155..157 = the kind 14..16 values, the normal attack's chances of kinds 11..13 = abnormal slot
// values 1..3, the heal reduction = the kind-24 value, the heal bonus = the passive value.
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
inline uint8_t IsTriggerPending(const GPMoveObject* u) {
    return u->GetBattleFlag6();
}
inline void SetDeathTriggerFired(GPMoveObject* u) {
    u->SetBattleFlag6(1);
}
inline void ClearTriggerPending(GPMoveObject* u) {
    u->SetBattleFlag6(0);
}
inline uint8_t GetAbnormalReviveFlag(const GPMoveObject* u) {
    return u->GetBattleFlag8();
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
inline int32_t GetBossAttackBonus(const GPMoveObject* u) {
    return u->GetExtraAttack1();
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
inline void SetLastAppliedTriggerEffect(GPMoveObject* u, uint32_t id) {
    u->SetSyncValue7(id);
}
inline uint32_t GetLastAppliedTriggerEffect(const GPMoveObject* u) {
    return u->GetSyncValue7();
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

} // namespace BattleRecord
