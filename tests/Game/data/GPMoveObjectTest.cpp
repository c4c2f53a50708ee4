#include "Game/data/GPMoveObject.h"

#include "Game/data/GPMDBSkillRecords.h"
#include "tests/Game/data/MasterDataFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

// One field reached through its accessors: a marker goes in, the value comes out as a 64-bit number.
struct Field {
    std::string name;
    std::function<void(GPMoveObject&, int64_t)> set;
    std::function<int64_t(const GPMoveObject&)> get;
};

#define SET_FIELD(Name)                                                                                      \
    Field {                                                                                                  \
#Name, [](GPMoveObject& o, int64_t v) { o.Set##Name(static_cast<decltype(o.Get##Name())>(v)); },       \
            [](const GPMoveObject& o) { return static_cast<int64_t>(o.Get##Name()); }     \
    }
#define ADD_FIELD(Name)                                                                                      \
    Field {                                                                                                  \
#Name, [](GPMoveObject& o, int64_t v) { o.Add##Name(static_cast<decltype(o.Get##Name())>(v)); },       \
            [](const GPMoveObject& o) { return static_cast<int64_t>(o.Get##Name()); }     \
    }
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

std::vector<Field> AllFields() {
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
        SET_FIELD(SyncValue1),
        SET_FIELD(SyncValue2),
        SET_FIELD(SyncValue3),
        SET_FIELD(SyncValue4),
        SET_FIELD(SyncValue5),
        SET_FIELD(SyncValue6),
        SET_FIELD(SyncValue7),
        ADD_FIELD(PassiveValue),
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
        SET_FIELD(StateFlag1),
        SET_FIELD(StateFlag2),
        SET_FIELD(StateFlag3),
        SET_FIELD(StateFlag4),
        SET_FIELD(StateFlag5),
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
                  for (int64_t i = 0; i < v; ++i) {
                      o.IncReviveCount();
                  }
              },
              [](const GPMoveObject& o) { return static_cast<int64_t>(o.GetReviveCount()); }},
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
                  uint8_t flags[27] = {};
                  flags[26] = static_cast<uint8_t>(v);
                  o.SetUnitFlags(flags);
              },
              [](const GPMoveObject& o) { return static_cast<int64_t>(o.GetUnitFlag(26)); }},
        Field{"SkillEffectCount2",
              [](GPMoveObject& o, int64_t v) {
                  GPPacketDataSkillEffect entry;
                  for (int64_t i = 0; i < v % 10 + 1; ++i) {
                      o.AddSkillEffectEntry(2, &entry);
                  }
              },
              [](const GPMoveObject& o) { return static_cast<int64_t>(o.GetSkillEffectCount(2)); }},
        Field{"PendingCount",
              [](GPMoveObject& o, int64_t v) {
                  GPPacketDataSkillEffect entry;
                  for (int64_t i = 0; i < v % 10 + 1; ++i) {
                      o.AddPendingEffectEntry(&entry);
                  }
              },
              [](const GPMoveObject& o) { return static_cast<int64_t>(o.GetPendingEffectCount()); }},
        Field{"CoolTimeSkill",
              [](GPMoveObject& o, int64_t v) {
                  o.GetSkillCoolTime()->GetEntry(1)->Set(static_cast<uint32_t>(v), 1);
              },
              [](const GPMoveObject& o) {
                  return static_cast<int64_t>(o.GetSkillCoolTime()->GetEntry(1)->GetSkillID());
              }},
    };
    return f;
}

// Gives every field a distinct non-zero marker.
void Mark(GPMoveObject& o, const std::vector<Field>& fields) {
    for (size_t i = 0; i < fields.size(); ++i) {
        fields[i].set(o, static_cast<int64_t>(i % 100 + 1));
    }
}

TEST(GPMoveObject, NewAndResetRecordsHoldTheDefaults) {
    const std::vector<Field> fields = AllFields();
    GPMoveObject fresh;
    GPMoveObject reused;
    Mark(reused, fields);
    GPPacketDataSkillEffect entry;
    reused.AddSkillEffectEntry(1, &entry);
    reused.Reset();
    for (const GPMoveObject* o : {&fresh, &reused}) {
        for (const Field& field : fields) {
            int64_t expected = 0;
            if (field.name == "MaxLevel") {
                expected = 30;
            } else if (field.name == "ActionState") {
                expected = 2;
            }
            EXPECT_EQ(field.get(*o), expected) << field.name;
        }
        EXPECT_EQ(o->GetDeckPercent(), 100u);
        EXPECT_EQ(o->GetDeckValue(), 0u);
        EXPECT_TRUE(o->GetAbnormalList().empty());
        EXPECT_TRUE(o->GetAbnormalTemplateList().empty());
        EXPECT_EQ(o->GetSkillEffectEntry(1, 0)->GetCode(), 0u);
        EXPECT_EQ(o->GetRange(0), 0.0f);
        EXPECT_EQ(o->GetRange(1), 0.0f);
    }
}

TEST(GPMoveObject, EachPartialResetChangesExactlyItsFields) {
    const std::vector<Field> fields = AllFields();
    struct Case {
        const char* name;
        std::function<void(GPMoveObject&)> reset;
        std::set<std::string> cleared;
    };
    const std::vector<Case> cases = {
        {"ResetLeaderBonus",
         [](GPMoveObject& o) { o.ResetLeaderBonus(); },
         {"LeaderAttack", "LeaderDefence", "LeaderMaxHP"}},
        {"ResetFormationBonus",
         [](GPMoveObject& o) { o.ResetFormationBonus(); },
         {"FormationAttack", "FormationDefence", "FormationMaxHP"}},
        {"ResetCostumeBonus",
         [](GPMoveObject& o) { o.ResetCostumeBonus(); },
         {"CostumeAttack", "CostumeDefence", "CostumeMaxHP", "CostumeAttackSpeed"}},
        {"ResetPassiveBonus",
         [](GPMoveObject& o) { o.ResetPassiveBonus(); },
         {"PassiveAttack", "PassiveDefence", "PassiveCritical", "PassiveCriticalDamage", "PassiveBlock",
          "PassiveCounterattack", "PassiveAttackSpeed", "PassiveIntelligence", "PassiveMaxHP",
          "PassiveDamageBonus", "ExtraDamageBonus", "PassiveValue", "PassiveBlockReduction",
          "PassiveIntelligenceDamageBonus", "LevelFlag1", "LevelFlag2"}},
        {"ResetItemOptions",
         [](GPMoveObject& o) { o.ResetItemOptions(); },
         {"ItemOptionDefence",
          "ItemOptionCritical",
          "ItemOptionCriticalDamage",
          "ItemOptionBlock",
          "ItemOptionCounterattack",
          "ItemOptionAttackSpeed",
          "ItemOptionIntelligence",
          "ItemOptionMaxHP",
          "ItemOptionDamageBonus",
          "ItemOptionBlockReduction",
          "ItemOptionIntelligenceDamageBonus",
          "ItemOptionValue11",
          "ItemOptionValue12",
          "ItemOptionValue114",
          "Option500Value",
          "AbnormalSlotValue1",
          "AbnormalSlotValue2",
          "AbnormalSlotValue3",
          "ReviveHPPercent",
          "ReviveCount"}},
        {"ResetSecondOptions",
         [](GPMoveObject& o) { o.ResetSecondOptions(); },
         {"SecondOptionDefence", "SecondOptionCritical", "SecondOptionCriticalDamage", "SecondOptionBlock",
          "SecondOptionCounterattack", "SecondOptionIntelligence", "SecondOptionMaxHP",
          "SecondOptionDamageBonus", "SecondOptionBlockReduction", "SecondOptionIntelligenceDamageBonus",
          "SecondOptionValue114"}},
        {"ResetAbnormalState",
         [](GPMoveObject& o) { o.ResetAbnormalState(); },
         {"AbnormalAttack",
          "AbnormalAttack2",
          "AbnormalDefence",
          "AbnormalCritical",
          "AbnormalBlock",
          "AbnormalSpareStat",
          "AbnormalCounterattack",
          "AbnormalAttackSpeed",
          "AbnormalIntelligence",
          "AbnormalMaxHP",
          "AbnormalDamageBonus",
          "DamageTakenBonus",
          "AbnormalKind1Value",
          "AbnormalKind2Value",
          "AbnormalKind3Value",
          "PhysicalDamageReduction",
          "MagicDamageReduction",
          "DamageReduction",
          "AbnormalKind8Value",
          "AbnormalKind12Value",
          "AbnormalKind14Value",
          "AbnormalKind15Value",
          "AbnormalKind16Value",
          "AbnormalKind21Value",
          "AbnormalKind23Value",
          "AbnormalKind24Value",
          "AbnormalKind25Value",
          "AbnormalKind32Value",
          "EffectValue1",
          "EffectValue2",
          "AbnormalSlotValue1",
          "AbnormalSlotValue2",
          "AbnormalSlotValue3",
          "GroupCount1",
          "GroupCount5",
          "KindCount1",
          "KindCount33",
          "ImmunityCount1",
          "ImmunityCount24",
          "StoredTemplateID",
          "AbnormalKind7Charges",
          "AbnormalKind29Charges",
          "AbnormalKind31Charges",
          "AbnormalKind33Charges",
          "UseCounter",
          "SyncValue7"}},
        {"ClearBoost", [](GPMoveObject& o) { o.ClearBoost(); }, {"BoostCritical", "BoostIntelligence"}},
        {"ResetSkillCounters",
         [](GPMoveObject& o) { o.ResetSkillCounters(); },
         {"SkillCounter1", "SkillCounter2", "SkillCounter3"}},
        {"ClearSkillEffects", [](GPMoveObject& o) { o.ClearSkillEffects(); }, {"SkillEffectCount2"}},
        {"ClearSkillEffectsOfSlot",
         [](GPMoveObject& o) { o.ClearSkillEffectsOfSlot(2); },
         {"SkillEffectCount2"}},
        {"ClearPendingEffects", [](GPMoveObject& o) { o.ClearPendingEffects(); }, {"PendingCount"}},
        {"ClearActionFlags",
         [](GPMoveObject& o) { o.ClearActionFlags(); },
         {"ActionFlag1", "ActionFlag2", "ActionFlag3"}},
        {"ResetBattleFlag6", [](GPMoveObject& o) { o.ResetBattleFlag6(); }, {"BattleFlag6"}},
        {"ResetDamageValue", [](GPMoveObject& o) { o.ResetDamageValue(); }, {"DamageValue"}},
        {"ResetHPSnapshot", [](GPMoveObject& o) { o.ResetHPSnapshot(); }, {"HPSnapshot"}},
    };
    for (const Case& c : cases) {
        GPMoveObject marked;
        Mark(marked, fields);
        std::vector<int64_t> before;
        for (const Field& field : fields) {
            before.push_back(field.get(marked));
        }
        c.reset(marked);
        for (size_t i = 0; i < fields.size(); ++i) {
            const bool cleared = c.cleared.count(fields[i].name) != 0;
            EXPECT_EQ(fields[i].get(marked), cleared ? 0 : before[i]) << c.name << ": " << fields[i].name;
        }
        for (const std::string& name : c.cleared) {
            bool known = false;
            for (const Field& field : fields) {
                known = known || field.name == name;
            }
            EXPECT_TRUE(known) << name;
        }
    }
}

TEST(GPMoveObject, CountersTriggersAndIndexesOutsideTheirRange) {
    GPMoveObject o;
    struct Case {
        const char* name;
        std::function<int32_t(const GPMoveObject&, int)> get;
        std::function<void(GPMoveObject&, int)> inc;
        std::function<void(GPMoveObject&, int)> dec;
        int last;
    };
    const std::vector<Case> cases = {
        {"group", [](const GPMoveObject& m, int n) { return m.GetAbnormalGroupCount(n); },
         [](GPMoveObject& m, int n) { m.IncAbnormalGroupCount(n); },
         [](GPMoveObject& m, int n) { m.DecAbnormalGroupCount(n); }, 5},
        {"kind", [](const GPMoveObject& m, int n) { return m.GetAbnormalCount(n); },
         [](GPMoveObject& m, int n) { m.IncAbnormalCount(n); },
         [](GPMoveObject& m, int n) { m.DecAbnormalCount(n); }, 33},
        {"immunity", [](const GPMoveObject& m, int n) { return m.GetImmunityCount(n); },
         [](GPMoveObject& m, int n) { m.IncImmunityCount(n); },
         [](GPMoveObject& m, int n) { m.DecImmunityCount(n); }, 24},
    };
    for (const Case& c : cases) {
        for (int outside : {0, c.last + 1, -1}) {
            c.inc(o, outside);
            c.dec(o, outside);
            c.dec(o, outside);
            EXPECT_EQ(c.get(o, outside), 0) << c.name << " " << outside;
        }
        c.inc(o, c.last);
        c.inc(o, c.last);
        c.dec(o, 1);
        EXPECT_EQ(c.get(o, c.last), 2) << c.name;
        EXPECT_EQ(c.get(o, 1), -1) << c.name; // no floor
    }

    EXPECT_EQ(o.GetTriggerSkillSlot(14), 0);
    o.SetTriggerSkillSlot(3, 4);
    EXPECT_EQ(o.GetTriggerSkillSlot(3), 0);
    o.SetTriggerSkillSlot(14, 1);
    o.SetTriggerSkillSlot(3, 2);
    EXPECT_EQ(o.GetTriggerSkillSlot(3), 2);
    o.SetSkillSlotTrigger(6, 4);
    o.SetSkillSlotTrigger(6, 0);
    EXPECT_EQ(o.GetSkillSlotTrigger(4), 0);
    EXPECT_EQ(o.GetSkillSlotTrigger(0), 0);
    o.SetSkillSlotTrigger(6, 1);
    EXPECT_EQ(o.GetSkillSlotTrigger(1), 6);

    o.IncSkillCounter(0);
    o.IncSkillCounter(4);
    EXPECT_EQ(o.GetSkillCounter(0), 0);
    EXPECT_EQ(o.GetSkillCounter(4), 0);
    EXPECT_EQ(o.GetUnitFlag(27), 0);
    o.SetUnitFlags(nullptr);

    o.SetExp(70000);
    EXPECT_EQ(o.GetExp(), 4464);
}

TEST(GPMoveObject, SkillEffectEntriesAndPendingEntries) {
    GPMoveObject o;
    GPPacketDataSkillEffect entry;
    for (int i = 0; i < 10; ++i) {
        entry.Set(1, 2, 3, 4, 5, 6, 100 + static_cast<uint32_t>(i), 8, 9, 10, 11, 12, 13);
        ASSERT_EQ(o.AddSkillEffectEntry(3, &entry), 1);
        ASSERT_EQ(o.AddPendingEffectEntry(&entry), 1);
    }
    EXPECT_EQ(o.AddSkillEffectEntry(3, &entry), 0);
    EXPECT_EQ(o.AddPendingEffectEntry(&entry), 0);
    EXPECT_EQ(o.AddSkillEffectEntry(0, &entry), 0);
    EXPECT_EQ(o.AddSkillEffectEntry(4, &entry), 0);
    EXPECT_EQ(o.AddSkillEffectEntry(1, nullptr), 0);
    EXPECT_EQ(o.AddPendingEffectEntry(nullptr), 0);
    EXPECT_EQ(o.GetSkillEffectCount(3), 10);
    EXPECT_EQ(o.GetSkillEffectCount(1), 0);
    EXPECT_EQ(o.GetSkillEffectCount(4), 0);
    EXPECT_EQ(o.GetSkillEffectEntry(3, 9)->GetCode(), 109u);
    EXPECT_EQ(o.GetSkillEffectEntry(3, 0)->GetByte3(), 13u);
    EXPECT_EQ(o.GetSkillEffectEntry(3, 10), nullptr);
    EXPECT_EQ(o.GetSkillEffectEntry(0, 0), nullptr);
    EXPECT_EQ(o.GetPendingEffectEntry(9)->GetCode(), 109u);
    EXPECT_EQ(o.GetPendingEffectEntry(10), nullptr);
    EXPECT_EQ(o.GetPendingEffectEntry(-1), nullptr);

    o.ClearSkillEffectsOfSlot(0);
    o.ClearSkillEffectsOfSlot(4);
    EXPECT_EQ(o.GetSkillEffectCount(3), 10);
    o.ClearSkillEffectsOfSlot(3);
    EXPECT_EQ(o.GetSkillEffectCount(3), 0);
    EXPECT_EQ(o.GetSkillEffectEntry(3, 0)->GetCode(), 0u);
    o.ClearPendingEffects();
    EXPECT_EQ(o.GetPendingEffectEntry(0), nullptr);
}

TEST(GPMoveObject, ChargesHpAndStates) {
    GPMoveObject o;
    EXPECT_EQ(o.UseAbnormalKind29Charge(), 0);
    EXPECT_EQ(o.SubAbnormalKind29Charges(1), 0);
    o.SetAbnormalKind29Charges(3);
    EXPECT_EQ(o.SubAbnormalKind29Charges(5), 1);
    EXPECT_EQ(o.GetAbnormalKind29Charges(), 0);
    o.SetAbnormalKind7Charges(1);
    EXPECT_EQ(o.UseAbnormalKind7Charge(), 1);
    EXPECT_EQ(o.UseAbnormalKind7Charge(), 0);
    o.SetAbnormalKind33Charges(-2);
    EXPECT_EQ(o.UseAbnormalKind33Charge(), 0);
    EXPECT_EQ(o.GetAbnormalKind33Charges(), -2);

    o.SetBaseMaxHP(1000);
    o.SetItemMaxHP(500);
    o.SetHP(1400);
    o.AddItemMaxHP(100); // adds never touch the HP
    EXPECT_EQ(o.GetHP(), 1400);
    o.SubItemMaxHP(300);
    EXPECT_EQ(o.GetMaxHP(), 1300);
    EXPECT_EQ(o.GetHP(), 1300);
    o.SubPassiveMaxHP(-50); // raises the max: HP stays
    EXPECT_EQ(o.GetHP(), 1300);
    o.SubAbnormalMaxHP(400);
    EXPECT_EQ(o.GetHP(), 950);
    EXPECT_EQ(o.Heal(100), 950);
    EXPECT_EQ(o.GetHP(), 950);
    o.SetHP(900);
    o.Heal(20);
    EXPECT_EQ(o.GetHP(), 920);
    o.Heal(INT32_MAX);
    EXPECT_EQ(o.GetHP(), 950);

    o.SetPosition(1, 2, 3);
    o.SetMoveState(4, 5, 6);
    EXPECT_EQ(o.GetActionState(), 3u);
    EXPECT_EQ(o.GetDestinationY(), 5.0f);
    o.SetIdleState();
    EXPECT_EQ(o.GetActionState(), 2u);
    EXPECT_EQ(o.GetDestinationZ(), 3.0f);
    o.SetAttackState(2, 0x1234567890ULL, 777, 1);
    EXPECT_EQ(o.GetActionState(), 4u);
    EXPECT_EQ(o.GetTargetUID(), 0x1234567890ULL);
    EXPECT_EQ(o.GetCommandTime(), 777u);
    EXPECT_EQ(o.GetAttackFlag(), 1);
    o.SetSecondAttackState(1, 5, 778, 0);
    EXPECT_EQ(o.GetActionState(), 5u);
    EXPECT_EQ(o.GetAttackFlag(), 0);
    o.SetTargetState(1, 6, 779);
    EXPECT_EQ(o.GetActionState(), 7u);
    EXPECT_EQ(o.GetTargetUID(), 6u);
    o.SetReturnState(7, 8, 9);
    EXPECT_EQ(o.GetActionState(), 6u);
    EXPECT_EQ(o.GetDestinationX(), 7.0f);
    o.SetAttackRange(1.5f);
    o.SetSkillRange(4.0f);
    EXPECT_EQ(o.GetRange(0), 1.5f);
    EXPECT_EQ(o.GetRange(7), 4.0f);
    EXPECT_TRUE(o.IsImmobile());
    o.SetMoveSpeed(0.5f);
    EXPECT_FALSE(o.IsImmobile());
}

using GPMoveObjectTemplateTest = MasterData::MasterDataTest;

TEST_F(GPMoveObjectTemplateTest, AbnormalListsKeepArrivalOrderAndRemoveTheFirstMatch) {
    MasterData::MasterDataWriter w;
    MasterData::AddAbnormal(w, 40, 1, 0).I16(12, 8).I16(24, 3);
    MasterData::AddAbnormal(w, 41, 1, 0).I16(12, 2);
    ASSERT_TRUE(Load(w));
    const GPMDBSkillAbnormalTemplateS* a = Manager().FindSkillModule(40);
    const GPMDBSkillAbnormalTemplateS* b = Manager().FindSkillModule(41);
    ASSERT_NE(a, nullptr);

    GPMoveObject o;
    EXPECT_EQ(o.AddAbnormal(nullptr, 1), 0);
    EXPECT_EQ(o.AddAbnormal(a, 10), 1);
    EXPECT_EQ(o.AddAbnormal(b, 20), 1);
    EXPECT_EQ(o.AddAbnormal(a, 30), 1);
    ASSERT_EQ(o.GetAbnormalList().size(), 3u);
    EXPECT_EQ(o.GetAbnormalList()[0].GetKind(), 3);
    EXPECT_EQ(o.GetAbnormalList()[0].GetRemainCount(), 3);
    uint32_t value = 99;
    EXPECT_EQ(o.RemoveAbnormal(40, &value), 1);
    EXPECT_EQ(value, 10u);
    EXPECT_EQ(o.GetAbnormalList()[0].GetValue(), 20u);
    EXPECT_EQ(o.GetAbnormalList()[1].GetValue(), 30u);
    EXPECT_EQ(o.RemoveAbnormal(42, &value), 0);
    EXPECT_EQ(value, 0u);

    EXPECT_EQ(o.AddAbnormalTemplate(nullptr), 0);
    EXPECT_EQ(o.AddAbnormalTemplate(a), 1);
    EXPECT_EQ(o.AddAbnormalTemplate(b), 1);
    EXPECT_EQ(o.AddAbnormalTemplate(a), 1);
    EXPECT_TRUE(o.RemoveAbnormalTemplate(40));
    EXPECT_FALSE(o.RemoveAbnormalTemplate(42));
    ASSERT_EQ(o.GetAbnormalTemplateList().size(), 2u);
    EXPECT_EQ(o.GetAbnormalTemplateList()[0], b);
    EXPECT_EQ(o.GetAbnormalTemplateList()[1], a);
    o.ClearAbnormalList();
    o.ClearAbnormalTemplateList();
    EXPECT_TRUE(o.GetAbnormalList().empty());
    EXPECT_TRUE(o.GetAbnormalTemplateList().empty());
}

} // namespace
