/*
 * Checks the state kept by GPMoveObject: defaults, partial resets, indexed counters, effect lists,
 * HP limits, action states and abnormal lists. The reset tests run over a table of named fields
 * from MoveObjectFields, which marks an object and reads every listed field back, so a reset that
 * touches too much or too little is reported by field name. The other tests call the methods
 * directly and mostly probe the edges of their index ranges. Only the last test needs loaded
 * master data, because abnormal entries are built from templates that the manager hands out.
 */
#include "Game/data/units/GPMoveObject.h"

#include "Game/data/mdb/GPMDBSkillRecords.h"
#include "tests/Game/data/MasterDataFixture.h"
#include "tests/Game/data/MoveObjectFields.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using MoveObjectFields::AllFields;
using MoveObjectFields::Field;
using MoveObjectFields::Mark;

TEST(GPMoveObject, NewAndResetRecordsHoldTheDefaults) {
    const std::vector<Field> fields = AllFields();
    GPMoveObject fresh;
    GPMoveObject reused;
    // The reused object gets marked fields and one effect entry first, so Reset has something to
    // undo. The loop below then holds it to the same expectations as a new object.
    Mark(reused, fields);
    GPPacketDataSkillEffect entry;
    reused.AddSkillEffectEntry(1, &entry);
    reused.Reset();
    for (const GPMoveObject* o : {&fresh, &reused}) {
        for (const Field& field : fields) {
            int64_t expected = 0;
            // MaxLevel and ActionState are the two table fields whose default isn't 0. ActionState
            // 2 is also what SetIdleState gives, so a new object starts idle.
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
        // The entry is read although none is counted: slot 1, index 0 still gives a record, and
        // its code must be 0 again after the one added above.
        EXPECT_EQ(o->GetSkillEffectEntry(1, 0)->GetCode(), 0u);
        EXPECT_EQ(o->GetRange(0), 0.0f);
        EXPECT_EQ(o->GetRange(1), 0.0f);
    }
}

TEST(GPMoveObject, EachPartialResetChangesExactlyItsFields) {
    const std::vector<Field> fields = AllFields();
    // The cleared set holds names from the field table. Each listed field must become 0 and each
    // other one must keep its marked value, so a new field in the table is checked against all
    // cases at once.
    struct Case {
        const char* name;
        std::function<void(GPMoveObject&)> reset;
        std::set<std::string> cleared;
    };
    // The sets may overlap: AbnormalSlotValue1 to 3 are cleared by both ResetItemOptions and
    // ResetAbnormalState. When a reset gains or loses a field, its set here has to change with it.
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
         {"AbnormalAttack",       "AbnormalAttack2",       "AbnormalDefence",       "AbnormalCritical",
          "AbnormalBlock",        "AbnormalSpareStat",     "AbnormalCounterattack", "AbnormalAttackSpeed",
          "AbnormalIntelligence", "AbnormalMaxHP",         "AbnormalDamageBonus",   "DamageTakenBonus",
          "AbnormalKind1Value",   "AbnormalKind2Value",    "AbnormalKind3Value",    "PhysicalDamageReduction",
          "MagicDamageReduction", "DamageReduction",       "AbnormalKind8Value",    "AbnormalKind12Value",
          "AbnormalKind14Value",  "AbnormalKind15Value",   "AbnormalKind16Value",   "AbnormalKind21Value",
          "AbnormalKind23Value",  "AbnormalKind24Value",   "AbnormalKind25Value",   "AbnormalKind32Value",
          "EffectValue1",         "EffectValue2",          "AbnormalSlotValue1",    "AbnormalSlotValue2",
          "AbnormalSlotValue3",   "GroupCount1",           "GroupCount5",           "KindCount1",
          "KindCount33",          "ImmunityCount1",        "ImmunityCount24",       "StoredTemplateID",
          "AbnormalKind7Charges", "AbnormalKind29Charges", "AbnormalKind31Charges", "AbnormalKind33Charges",
          "UseCounter",           "CurrentSkillID"}},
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
        // A new object per case, so that fields zeroed by an earlier reset can't hide what this
        // one does.
        GPMoveObject marked;
        Mark(marked, fields);
        // Values are taken after marking and before the reset. They are kept in table order, so
        // index i means the same field in both vectors.
        std::vector<int64_t> before;
        for (const Field& field : fields) {
            before.push_back(field.get(marked));
        }
        c.reset(marked);
        for (size_t i = 0; i < fields.size(); ++i) {
            const bool cleared = c.cleared.count(fields[i].name) != 0;
            EXPECT_EQ(fields[i].get(marked), cleared ? 0 : before[i]) << c.name << ": " << fields[i].name;
        }
        // The loop above walks the table, not the set, so a misspelled name in the set would never
        // be compared. This one makes such a name fail.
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
    // One row per counter family. Valid numbers run from 1 to last, for example 1 to 5 for the
    // groups, so 0 is outside.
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
        // For the groups this tries 0, 6 and -1. One step up and two down would leave -1 in a
        // counter that took them, so reading 0 is not just the calls cancelling out.
        for (int outside : {0, c.last + 1, -1}) {
            c.inc(o, outside);
            c.dec(o, outside);
            c.dec(o, outside);
            EXPECT_EQ(c.get(o, outside), 0) << c.name << " " << outside;
        }
        // Two steps up at the top number and one down at number 1 show that both ends of the range
        // are stored, each in its own counter.
        c.inc(o, c.last);
        c.inc(o, c.last);
        c.dec(o, 1);
        EXPECT_EQ(c.get(o, c.last), 2) << c.name;
        EXPECT_EQ(c.get(o, 1), -1) << c.name; // no floor
    }

    EXPECT_EQ(o.GetTriggerSkillSlot(14), 0);
    // Slot 4 is refused and the trigger keeps 0, while slot 2 is accepted further down. Trigger 14
    // gets its own slot, which must not disturb trigger 3.
    o.SetTriggerSkillSlot(3, 4);
    EXPECT_EQ(o.GetTriggerSkillSlot(3), 0);
    o.SetTriggerSkillSlot(14, 1);
    o.SetTriggerSkillSlot(3, 2);
    EXPECT_EQ(o.GetTriggerSkillSlot(3), 2);
    // The setter takes the trigger first and the slot second, the getter takes the slot. Slots 4
    // and 0 are ignored, and slot 1 stores trigger 6.
    o.SetSkillSlotTrigger(6, 4);
    o.SetSkillSlotTrigger(6, 0);
    EXPECT_EQ(o.GetSkillSlotTrigger(4), 0);
    EXPECT_EQ(o.GetSkillSlotTrigger(0), 0);
    o.SetSkillSlotTrigger(6, 1);
    EXPECT_EQ(o.GetSkillSlotTrigger(1), 6);

    // Skill counters are numbered 1 to 3, so 0 and 4 are ignored on writing and read as 0.
    o.IncSkillCounter(0);
    o.IncSkillCounter(4);
    EXPECT_EQ(o.GetSkillCounter(0), 0);
    EXPECT_EQ(o.GetSkillCounter(4), 0);
    EXPECT_EQ(o.GetUnitFlag(27), 0);
    // Passing null must simply return.
    o.SetUnitFlags(nullptr);

    // Exp is kept in 16 bits: 70000 - 65536 = 4464. Larger values wrap and are not capped.
    o.SetExp(70000);
    EXPECT_EQ(o.GetExp(), 4464);
}

TEST(GPMoveObject, SkillEffectEntriesAndPendingEntries) {
    GPMoveObject o;
    GPPacketDataSkillEffect entry;
    // Fills slot 3 and the pending list to their capacity of ten. The codes run from 100 to 109,
    // so an entry can be recognised by its index.
    for (int i = 0; i < 10; ++i) {
        entry.Set(1, 2, 3, 4, 5, 6, 100 + static_cast<uint32_t>(i), 8, 9, 10, 11, 12, 13);
        ASSERT_EQ(o.AddSkillEffectEntry(3, &entry), 1);
        ASSERT_EQ(o.AddPendingEffectEntry(&entry), 1);
    }
    // Both lists are full now, so an eleventh entry is refused with 0. Slots 0 and 4 and a null
    // entry are refused the same way, and none of these calls may change a count.
    EXPECT_EQ(o.AddSkillEffectEntry(3, &entry), 0);
    EXPECT_EQ(o.AddPendingEffectEntry(&entry), 0);
    EXPECT_EQ(o.AddSkillEffectEntry(0, &entry), 0);
    EXPECT_EQ(o.AddSkillEffectEntry(4, &entry), 0);
    EXPECT_EQ(o.AddSkillEffectEntry(1, nullptr), 0);
    EXPECT_EQ(o.AddPendingEffectEntry(nullptr), 0);
    EXPECT_EQ(o.GetSkillEffectCount(3), 10);
    EXPECT_EQ(o.GetSkillEffectCount(1), 0);
    EXPECT_EQ(o.GetSkillEffectCount(4), 0);
    // The code is the seventh argument of Set, so index 9 holds 100 + 9. Byte3 is the last
    // argument, 13.
    EXPECT_EQ(o.GetSkillEffectEntry(3, 9)->GetCode(), 109u);
    EXPECT_EQ(o.GetSkillEffectEntry(3, 0)->GetByte3(), 13u);
    EXPECT_EQ(o.GetSkillEffectEntry(3, 10), nullptr);
    EXPECT_EQ(o.GetSkillEffectEntry(0, 0), nullptr);
    EXPECT_EQ(o.GetPendingEffectEntry(9)->GetCode(), 109u);
    EXPECT_EQ(o.GetPendingEffectEntry(10), nullptr);
    EXPECT_EQ(o.GetPendingEffectEntry(-1), nullptr);

    // Clearing a slot outside 1 to 3 does nothing, so slot 3 still counts ten entries afterwards.
    o.ClearSkillEffectsOfSlot(0);
    o.ClearSkillEffectsOfSlot(4);
    EXPECT_EQ(o.GetSkillEffectCount(3), 10);
    o.ClearSkillEffectsOfSlot(3);
    EXPECT_EQ(o.GetSkillEffectCount(3), 0);
    // The two lists differ once emptied: a skill effect index within capacity still gives a zeroed
    // record, while a pending index at or past the count gives null. Callers can't use a null
    // check to find the end of a skill effect slot.
    EXPECT_EQ(o.GetSkillEffectEntry(3, 0)->GetCode(), 0u);
    o.ClearPendingEffects();
    EXPECT_EQ(o.GetPendingEffectEntry(0), nullptr);
}

TEST(GPMoveObject, ChargesHpAndStates) {
    GPMoveObject o;
    // With no charges left both calls report 0.
    EXPECT_EQ(o.UseAbnormalKind29Charge(), 0);
    EXPECT_EQ(o.SubAbnormalKind29Charges(1), 0);
    o.SetAbnormalKind29Charges(3);
    // Taking 5 from 3 succeeds and stops at 0, so the count doesn't go negative here.
    EXPECT_EQ(o.SubAbnormalKind29Charges(5), 1);
    EXPECT_EQ(o.GetAbnormalKind29Charges(), 0);
    o.SetAbnormalKind7Charges(1);
    EXPECT_EQ(o.UseAbnormalKind7Charge(), 1);
    EXPECT_EQ(o.UseAbnormalKind7Charge(), 0);
    // A negative count is treated as no charge: the use fails and the stored -2 is left as it is.
    o.SetAbnormalKind33Charges(-2);
    EXPECT_EQ(o.UseAbnormalKind33Charge(), 0);
    EXPECT_EQ(o.GetAbnormalKind33Charges(), -2);

    // The maximum is the sum of its parts, here 1000 + 500 = 1500. HP is set to 1400, below it, to
    // see which later changes pull it down.
    o.SetBaseMaxHP(1000);
    o.SetItemMaxHP(500);
    o.SetHP(1400);
    o.AddItemMaxHP(100); // adds never touch the HP
    EXPECT_EQ(o.GetHP(), 1400);
    // The maximum falls from 1600 to 1300, and HP of 1400 is cut to match.
    o.SubItemMaxHP(300);
    EXPECT_EQ(o.GetMaxHP(), 1300);
    EXPECT_EQ(o.GetHP(), 1300);
    o.SubPassiveMaxHP(-50); // raises the max: HP stays
    EXPECT_EQ(o.GetHP(), 1300);
    // The maximum was 1350 after the step before, so taking 400 leaves 950, and HP follows from
    // 1300 to 950.
    o.SubAbnormalMaxHP(400);
    EXPECT_EQ(o.GetHP(), 950);
    EXPECT_EQ(o.Heal(100), 950);
    EXPECT_EQ(o.GetHP(), 950);
    o.SetHP(900);
    o.Heal(20);
    EXPECT_EQ(o.GetHP(), 920);
    // 920 + INT32_MAX doesn't fit in 32 bits. The result must still be the maximum, not a wrapped
    // negative number.
    o.Heal(INT32_MAX);
    EXPECT_EQ(o.GetHP(), 950);

    // Position and destination get different values, so the checks below can tell which of the two
    // was used.
    o.SetPosition(1, 2, 3);
    o.SetMoveState(4, 5, 6);
    EXPECT_EQ(o.GetActionState(), 3u);
    EXPECT_EQ(o.GetDestinationY(), 5.0f);
    // Going idle moves the destination back to the position: z becomes 3 again, not the 6 of the
    // move order.
    o.SetIdleState();
    EXPECT_EQ(o.GetActionState(), 2u);
    EXPECT_EQ(o.GetDestinationZ(), 3.0f);
    // The target UID needs more than 32 bits, so a narrowed field would lose its top digits.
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
    // Index 0 selects the attack range and 7 the skill range.
    EXPECT_EQ(o.GetRange(0), 1.5f);
    EXPECT_EQ(o.GetRange(7), 4.0f);
    // No speed has been set up to here, so the object counts as immobile until SetMoveSpeed gives
    // it 0.5.
    EXPECT_TRUE(o.IsImmobile());
    o.SetMoveSpeed(0.5f);
    EXPECT_FALSE(o.IsImmobile());
}

using GPMoveObjectTemplateTest = MasterData::MasterDataTest;

TEST_F(GPMoveObjectTemplateTest, AbnormalListsKeepArrivalOrderAndRemoveTheFirstMatch) {
    MasterData::MasterDataWriter w;
    MasterData::AddAbnormal(w, 40, 1, 0).I16(12, 8).I16(24, 3);
    MasterData::AddAbnormal(w, 41, 1, 0).I16(12, 2);
    // The templates are looked up in the loaded data, so the load has to succeed before either
    // Find call.
    ASSERT_TRUE(Load(w));
    const GPMDBSkillAbnormalTemplateS* a = Manager().FindSkillModule(40);
    const GPMDBSkillAbnormalTemplateS* b = Manager().FindSkillModule(41);
    ASSERT_NE(a, nullptr);

    GPMoveObject o;
    EXPECT_EQ(o.AddAbnormal(nullptr, 1), 0);
    // Template a goes in twice with different values, 10 and 30, with b between them. The values
    // then show which of the two entries was removed.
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
    // No entry has ID 42. The call returns 0 and also overwrites the 10 left in value with 0, so
    // the out value must not be relied on to survive a miss.
    EXPECT_EQ(o.RemoveAbnormal(42, &value), 0);
    EXPECT_EQ(value, 0u);

    EXPECT_EQ(o.AddAbnormalTemplate(nullptr), 0);
    EXPECT_EQ(o.AddAbnormalTemplate(a), 1);
    EXPECT_EQ(o.AddAbnormalTemplate(b), 1);
    EXPECT_EQ(o.AddAbnormalTemplate(a), 1);
    // From a, b, a the first a goes, leaving b, a. The list holds the template pointers
    // themselves, as the comparisons below show.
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
