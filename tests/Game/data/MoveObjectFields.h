/*
 * A table of named setter and getter pairs lets a test fill a GPMoveObject and compare it without
 * naming each accessor itself. AllFields builds the table, mostly through three macros that turn
 * an accessor name into a Field, and Mark walks it and passes each setter a number taken from its
 * position. A test can then copy, reset or otherwise handle the object and read everything back
 * through get. Since some setters add, count or transform the number, the value read back is not
 * always the marker itself.
 */
#pragma once

#include "Game/data/units/GPMoveObject.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Every field of the unit record that callers can set, reached through its accessors, for tests that
// compare a record field by field.
namespace MoveObjectFields {

// One field reached through its accessors: a marker goes in, the value comes out as a 64-bit number.
struct Field {
    // Says which field differs when a comparison fails. The macros SET_FIELD and ADD_FIELD make it
    // from the accessor name, so it matches the code.
    std::string name;
    // Takes the marker as 64 bits whatever the field's real type is, and narrows it inside.
    // Setters that add or count build on the value already there, so marking the same object twice
    // does not give the same result as marking it once.
    std::function<void(GPMoveObject&, int64_t)> set;
    // Takes a const object, so reading a field for a comparison cannot go through a setter.
    // Fractions are cut off by the cast to 64 bits, so two values that differ only behind the
    // decimal point compare as equal.
    std::function<int64_t(const GPMoveObject&)> get;
};

// The marker is cast to the type that the getter returns, so one macro serves integers, floats and
// flags alike. If a getter returns bool, a marker of 7 becomes true and reads back as 1. The
// getter inside decltype is not called, it only supplies the type. SET_FIELD(HP) makes the name
// "HP" and uses SetHP and GetHP, so both accessors must exist under matching names. The macros are
// undefined at the end of the header and do not reach files that include it.
#define SET_FIELD(Name)                                                                                      \
    Field {                                                                                                  \
#Name, [](GPMoveObject& o, int64_t v) { o.Set##Name(static_cast<decltype(o.Get##Name())>(v)); },       \
            [](const GPMoveObject& o) { return static_cast<int64_t>(o.Get##Name()); }     \
    }
// For fields that are changed through an Add accessor. The marker is added to the present value,
// so it reads back unchanged only if the field started at zero.
#define ADD_FIELD(Name)                                                                                      \
    Field {                                                                                                  \
#Name, [](GPMoveObject& o, int64_t v) { o.Add##Name(static_cast<decltype(o.Get##Name())>(v)); },       \
            [](const GPMoveObject& o) { return static_cast<int64_t>(o.Get##Name()); }     \
    }
// For indexed counters that go up through an Inc accessor: a marker of 5 calls Inc(n) five times.
// Unlike in the other two macros, Name is a ready string here, because several entries share one
// accessor and differ only in n. The time taken grows with the marker, which Mark keeps at 100 or
// below.
#define COUNT_FIELD(Name, Get, Inc, n)                                                                       \
    Field {                                                                                                  \
        Name,                                                                                                \
            [](GPMoveObject& o, int64_t v) {                                                                 \
                for (int64_t i = 0; i < v; ++i) {                                                            \
                    o.Inc(n);                                                                                \
                }                                                                                            \
            },                                                                                               \
            [](const GPMoveObject& o) { return static_cast<int64_t>(o.Get(n)); }                             \
    }

// Indexed fields are represented by chosen indexes, such as 1 and 33 for the abnormal counts, so a
// difference at index 2 would not show. TriggerSkillSlot13 ignores the marker and passes a fixed
// 2, while SkillSlotTrigger3 passes the marker as the first argument and 3 as the second. A newly
// added accessor has to be entered here by hand to be compared.
inline std::vector<Field> AllFields() {
    // The position in this list decides the marker that Mark hands out, so an entry inserted in
    // the middle shifts the markers of all entries behind it. Tests should take expected values
    // through get and not write the numbers down.
    std::vector<Field> f = {
        SET_FIELD(BaseAttack),
        SET_FIELD(ItemAttack),
        SET_FIELD(AbnormalAttack),
        SET_FIELD(PassiveAttack),
        SET_FIELD(LeaderAttack),
        SET_FIELD(FormationAttack),
        SET_FIELD(CostumeAttack),
        SET_FIELD(AbnormalAttack2),
        SET_FIELD(BaseDefence),
        SET_FIELD(ItemDefence),
        SET_FIELD(AbnormalDefence),
        SET_FIELD(PassiveDefence),
        SET_FIELD(ItemOptionDefence),
        SET_FIELD(SecondOptionDefence),
        SET_FIELD(LeaderDefence),
        SET_FIELD(FormationDefence),
        SET_FIELD(CostumeDefence),
        SET_FIELD(BaseCritical),
        SET_FIELD(ItemCritical),
        SET_FIELD(AbnormalCritical),
        SET_FIELD(PassiveCritical),
        SET_FIELD(ItemOptionCritical),
        SET_FIELD(SecondOptionCritical),
        SET_FIELD(BoostCritical),
        SET_FIELD(PassiveCriticalDamage),
        SET_FIELD(ItemOptionCriticalDamage),
        SET_FIELD(SecondOptionCriticalDamage),
        SET_FIELD(BaseBlock),
        SET_FIELD(ItemBlock),
        SET_FIELD(AbnormalBlock),
        SET_FIELD(PassiveBlock),
        SET_FIELD(ItemOptionBlock),
        SET_FIELD(SecondOptionBlock),
        SET_FIELD(BaseSpareStat),
        SET_FIELD(ItemSpareStat),
        SET_FIELD(AbnormalSpareStat),
        SET_FIELD(BaseCounterattack),
        SET_FIELD(ItemCounterattack),
        SET_FIELD(AbnormalCounterattack),
        SET_FIELD(PassiveCounterattack),
        SET_FIELD(ItemOptionCounterattack),
        SET_FIELD(SecondOptionCounterattack),
        SET_FIELD(BaseAttackSpeed),
        SET_FIELD(ItemAttackSpeed),
        SET_FIELD(AbnormalAttackSpeed),
        SET_FIELD(PassiveAttackSpeed),
        SET_FIELD(ItemOptionAttackSpeed),
        SET_FIELD(CostumeAttackSpeed),
        SET_FIELD(BaseIntelligence),
        SET_FIELD(ItemIntelligence),
        SET_FIELD(AbnormalIntelligence),
        SET_FIELD(PassiveIntelligence),
        SET_FIELD(ItemOptionIntelligence),
        SET_FIELD(SecondOptionIntelligence),
        SET_FIELD(BoostIntelligence),
        SET_FIELD(BaseMaxHP),
        SET_FIELD(ItemMaxHP),
        SET_FIELD(AbnormalMaxHP),
        SET_FIELD(PassiveMaxHP),
        SET_FIELD(ItemOptionMaxHP),
        SET_FIELD(SecondOptionMaxHP),
        SET_FIELD(LeaderMaxHP),
        SET_FIELD(FormationMaxHP),
        SET_FIELD(CostumeMaxHP),
        ADD_FIELD(AbnormalDamageBonus),
        ADD_FIELD(PassiveDamageBonus),
        SET_FIELD(ItemOptionDamageBonus),
        SET_FIELD(SecondOptionDamageBonus),
        SET_FIELD(DamageTakenBonus),
        ADD_FIELD(ExtraDamageBonus),
        SET_FIELD(PassiveBlockReduction),
        SET_FIELD(ItemOptionBlockReduction),
        SET_FIELD(SecondOptionBlockReduction),
        SET_FIELD(PassiveIntelligenceDamageBonus),
        SET_FIELD(ItemOptionIntelligenceDamageBonus),
        SET_FIELD(SecondOptionIntelligenceDamageBonus),
        SET_FIELD(ItemOptionValue11),
        SET_FIELD(ItemOptionValue12),
        SET_FIELD(ItemOptionValue114),
        SET_FIELD(Option500Value),
        SET_FIELD(SecondOptionValue114),
        SET_FIELD(ReviveHPPercent),
        SET_FIELD(HP),
        SET_FIELD(PendingDamage),
        SET_FIELD(PendingCriticalDamage1),
        SET_FIELD(PendingCriticalDamage2),
        SET_FIELD(PendingReflectDamage),
        SET_FIELD(PendingHeal),
        SET_FIELD(PendingHitKind),
        SET_FIELD(CurrentSkillID),
        ADD_FIELD(PassiveValue),
        SET_FIELD(ItemSkillMark),
        SET_FIELD(AbnormalSlotValue1),
        SET_FIELD(AbnormalSlotValue2),
        SET_FIELD(AbnormalSlotValue3),
        SET_FIELD(StatScalePercent),
        SET_FIELD(AbnormalKind1Value),
        SET_FIELD(AbnormalKind2Value),
        SET_FIELD(AbnormalKind3Value),
        SET_FIELD(PhysicalDamageReduction),
        SET_FIELD(MagicDamageReduction),
        SET_FIELD(DamageReduction),
        SET_FIELD(AbnormalKind8Value),
        SET_FIELD(AbnormalKind12Value),
        SET_FIELD(AbnormalKind14Value),
        SET_FIELD(AbnormalKind15Value),
        SET_FIELD(AbnormalKind16Value),
        SET_FIELD(AbnormalKind21Value),
        SET_FIELD(AbnormalKind23Value),
        SET_FIELD(AbnormalKind24Value),
        SET_FIELD(AbnormalKind25Value),
        SET_FIELD(AbnormalKind32Value),
        SET_FIELD(EffectValue1),
        SET_FIELD(EffectValue2),
        SET_FIELD(MoveFlag),
        SET_FIELD(AttackRange),
        SET_FIELD(SkillRange),
        SET_FIELD(MoveDistance),
        SET_FIELD(LevelFlag1),
        SET_FIELD(LevelFlag2),
        SET_FIELD(MoveSpeed),
        SET_FIELD(SecondSpeed),
        SET_FIELD(ModelID),
        SET_FIELD(CostumeID),
        SET_FIELD(CostumeValue),
        SET_FIELD(TeamSlot),
        SET_FIELD(ActionState),
        SET_FIELD(CommandTime),
        SET_FIELD(SyncTime),
        SET_FIELD(SpecialMode),
        SET_FIELD(BattleValue),
        SET_FIELD(ActionFlag1),
        SET_FIELD(ActionFlag2),
        SET_FIELD(ActionFlag3),
        SET_FIELD(TriggerFlag5),
        SET_FIELD(TriggerFlag6),
        SET_FIELD(LocalValue1),
        SET_FIELD(LocalValue2),
        SET_FIELD(LocalValue3),
        SET_FIELD(LocalValue4),
        SET_FIELD(AbnormalKind7Charges),
        SET_FIELD(AbnormalKind29Charges),
        SET_FIELD(AbnormalKind31Charges),
        SET_FIELD(AbnormalKind33Charges),
        SET_FIELD(StatScaleEnabled),
        SET_FIELD(DamageValue),
        SET_FIELD(HPSnapshot),
        SET_FIELD(StoredTemplateID),
        SET_FIELD(Type),
        SET_FIELD(UID),
        SET_FIELD(TemplateID),
        SET_FIELD(Grade),
        SET_FIELD(TargetMark),
        SET_FIELD(Enchant),
        SET_FIELD(EnchantPoint),
        SET_FIELD(UnlockFlags),
        SET_FIELD(Level),
        SET_FIELD(MaxLevel),
        SET_FIELD(ExtraAttack1),
        SET_FIELD(SkillCounter0),
        SET_FIELD(BattleFlag1),
        SET_FIELD(BattleFlag2),
        SET_FIELD(BattleFlag3),
        SET_FIELD(BattleFlag4),
        SET_FIELD(BattleFlag5),
        SET_FIELD(BattleFlag6),
        SET_FIELD(BattleFlag7),
        SET_FIELD(BattleFlag8),
        SET_FIELD(BattleFlag9),
        SET_FIELD(BattleFlag10),
        SET_FIELD(BattleFlag11),
        Field{"Dead", [](GPMoveObject& o, int64_t v) { o.SetDead(static_cast<uint8_t>(v)); },
              [](const GPMoveObject& o) { return static_cast<int64_t>(o.IsDead()); }},
        Field{"ReviveOption", [](GPMoveObject& o, int64_t v) { o.SetReviveOption(static_cast<uint8_t>(v)); },
              [](const GPMoveObject& o) { return static_cast<int64_t>(o.HasReviveOption()); }},
        Field{"Exp", [](GPMoveObject& o, int64_t v) { o.SetExp(static_cast<uint32_t>(v)); },
              [](const GPMoveObject& o) { return static_cast<int64_t>(o.GetExp()); }},
        COUNT_FIELD("SkillCounter1", GetSkillCounter, IncSkillCounter, 1),
        Field{"ReviveCount",
              [](GPMoveObject& o, int64_t v) {
                  // There is no setter for this count, so it is raised one step at a time.
                  // COUNT_FIELD does not fit because the accessors take no index.
                  for (int64_t i = 0; i < v; ++i) {
                      o.IncReviveCount();
                  }
              },
              [](const GPMoveObject& o) { return static_cast<int64_t>(o.GetReviveCount()); }},
        Field{"ComboCount",
              [](GPMoveObject& o, int64_t v) {
                  for (int64_t i = 0; i < v; ++i) {
                      o.IncComboCount();
                  }
              },
              [](const GPMoveObject& o) { return static_cast<int64_t>(o.GetComboCount()); }},
        Field{"UseCounter",
              [](GPMoveObject& o, int64_t v) {
                  for (int64_t i = 0; i < v; ++i) {
                      o.IncUseCounter();
                  }
              },
              [](const GPMoveObject& o) { return static_cast<int64_t>(o.GetUseCounter()); }},
        COUNT_FIELD("SkillCounter2", GetSkillCounter, IncSkillCounter, 2),
        COUNT_FIELD("SkillCounter3", GetSkillCounter, IncSkillCounter, 3),
        COUNT_FIELD("GroupCount1", GetAbnormalGroupCount, IncAbnormalGroupCount, 1),
        COUNT_FIELD("GroupCount5", GetAbnormalGroupCount, IncAbnormalGroupCount, 5),
        COUNT_FIELD("KindCount1", GetAbnormalCount, IncAbnormalCount, 1),
        COUNT_FIELD("KindCount33", GetAbnormalCount, IncAbnormalCount, 33),
        COUNT_FIELD("ImmunityCount1", GetImmunityCount, IncImmunityCount, 1),
        COUNT_FIELD("ImmunityCount24", GetImmunityCount, IncImmunityCount, 24),
        Field{"TriggerSkillSlot13", [](GPMoveObject& o, int64_t) { o.SetTriggerSkillSlot(13, 2); },
              [](const GPMoveObject& o) { return static_cast<int64_t>(o.GetTriggerSkillSlot(13)); }},
        Field{"SkillSlotTrigger3",
              [](GPMoveObject& o, int64_t v) { o.SetSkillSlotTrigger(static_cast<int>(v), 3); },
              [](const GPMoveObject& o) { return static_cast<int64_t>(o.GetSkillSlotTrigger(3)); }},
        Field{"UnitFlag26",
              [](GPMoveObject& o, int64_t v) {
                  // The setter takes a whole array, so the marker has to be wrapped in one. 27
                  // elements are needed to reach index 26, and the other 26 are passed as zero.
                  uint8_t flags[27] = {};
                  flags[26] = static_cast<uint8_t>(v);
                  o.SetUnitFlags(flags);
              },
              [](const GPMoveObject& o) { return static_cast<int64_t>(o.GetUnitFlag(26)); }},
        Field{"SkillEffectCount2",
              [](GPMoveObject& o, int64_t v) {
                  GPPacketDataSkillEffect entry;
                  // Limits the calls to between 1 and 10, whatever the marker: 38 gives 8 + 1 = 9
                  // entries, and 40 gives 0 + 1 = 1. The count is never zero, so a marked object
                  // always differs from one without entries.
                  for (int64_t i = 0; i < v % 10 + 1; ++i) {
                      // The same entry is passed every time. Only the number of calls matters
                      // here, because the getter reads the count and not the contents.
                      o.AddSkillEffectEntry(2, &entry);
                  }
              },
              [](const GPMoveObject& o) { return static_cast<int64_t>(o.GetSkillEffectCount(2)); }},
        Field{"PendingCount",
              [](GPMoveObject& o, int64_t v) {
                  GPPacketDataSkillEffect entry;
                  // The same limit of 1 to 10 as for the skill effect entries, here for the
                  // pending list, which has no index.
                  for (int64_t i = 0; i < v % 10 + 1; ++i) {
                      o.AddPendingEffectEntry(&entry);
                  }
              },
              [](const GPMoveObject& o) { return static_cast<int64_t>(o.GetPendingEffectCount()); }},
        Field{"CoolTimeSkill",
              [](GPMoveObject& o, int64_t v) {
                  // The field belongs to an object held by the unit, so it is reached through
                  // GetSkillCoolTime. The marker becomes the skill id, and the second argument
                  // stays at 1.
                  o.GetSkillCoolTime()->GetEntry(1)->Set(static_cast<uint32_t>(v), 1);
              },
              [](const GPMoveObject& o) {
                  // Only the skill id of entry 1 is compared. The second value given to Set is not
                  // read back.
                  return static_cast<int64_t>(o.GetSkillCoolTime()->GetEntry(1)->GetSkillID());
              }},
    };
    return f;
}

// Gives every field a distinct non-zero marker.
inline void Mark(GPMoveObject& o, const std::vector<Field>& fields) {
    // Setters run in list order on the same object, so when two of them touch the same data, the
    // later one decides what get returns.
    for (size_t i = 0; i < fields.size(); ++i) {
        // The remainder keeps markers between 1 and 100: index 0 gives 1 and index 99 gives 100.
        // Such a number fits even a signed 8-bit field, so the narrowing casts do not change it,
        // and adding 1 rules out zero, which would look like an unset field.
        fields[i].set(o, static_cast<int64_t>(i % 100 + 1));
    }
}

#undef SET_FIELD
#undef ADD_FIELD
#undef COUNT_FIELD

} // namespace MoveObjectFields
