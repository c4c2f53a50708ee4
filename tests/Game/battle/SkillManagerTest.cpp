/*
 * Exercises the battle skill manager through a fixture that builds master data records in memory,
 * loads them, places units in two decks and calls the manager directly. What a skill did is read
 * in two ways: from return values and unit state, and from the 600 records that reach the posted
 * list once the parser's queue is dispatched. Data must be loaded before a test looks up
 * templates, and a unit's triggers are registered from its hero template before slots are fired.
 * Later fixtures build on the first one, adding a hero with three triggered skills and a loader
 * for target selection rules.
 */
#include "tests/Game/battle/BattleFixture.h"

#include "Game/protocol/battle/GPPacket600.h"
#include "Game/protocol/core/GPPacketView.h"

#include <cstring>

namespace {

using namespace BattleTesting;

// Adds a way to see which skills ran: running a skill only queues its record, so the ids can be
// read after a dispatch.
class SkillManagerTest : public BattleTest {
protected:
    // The posted 600 records' skill ids, in order.
    std::vector<uint32_t> DrainSkillIDs() {
        // Clearing first limits the result to what this dispatch posts, so two drains in one test
        // never report the same record twice.
        PostedBattleRecords().clear();
        GCPacketParser::GetInstance().DispatchQueued();
        std::vector<uint32_t> ids;
        for (const std::vector<uint8_t>& r : PostedBattleRecords()) {
            uint16_t id = 0;
            // The record type is a 16-bit number at byte offset 2; it is copied out because the
            // byte buffer gives no alignment guarantee.
            std::memcpy(&id, r.data() + 2, 2);
            if (id == 600) {
                GPPacket600 record;
                // The copy is capped at the smaller of the two sizes, so a short record is not
                // read past its end and a long one does not overrun the packet.
                std::memcpy(record.GetBytes(), r.data(), std::min(r.size(), sizeof record));
                ids.push_back(record.GetSkillID());
            }
        }
        return ids;
    }
};

// Only some kinds own a counter. Kinds 0, 4 and 7 hand out 0 and then 1, while 1, 5 and the
// negative kind answer 0 however often they are asked.
TEST_F(SkillManagerTest, CountersAndSnapshot) {
    GCSkillManager& m = Manager();
    const struct {
        int kind;
        uint32_t first, second;
    } kinds[] = {{0, 0, 1}, {4, 0, 1}, {7, 0, 1}, {1, 0, 0}, {5, 0, 0}, {-1, 0, 0}};
    for (const auto& k : kinds) {
        EXPECT_EQ(m.NextCounter(k.kind), k.first) << k.kind;
        EXPECT_EQ(m.NextCounter(k.kind), k.second) << k.kind;
    }
    m.SetFormationChangeFlag(1);
    GPMoveObject* ally = AddUnit(true, 2, 1, 10, 10, 700);
    GPMoveObject* enemy = AddUnit(false, 5, 1, 10, 10, 900);
    ally->SetHP(300);
    enemy->SetHP(0);
    m.SnapshotTeamsHP();
    EXPECT_EQ(ally->GetHPSnapshot(), 300);
    EXPECT_EQ(enemy->GetHPSnapshot(), 0);
    // Kind 4 had already given out 0 and 1, so a 0 here shows that the HP snapshot restarts the
    // kind counters. The formation change flag outlives the snapshot and falls only with
    // ResetCounters.
    EXPECT_EQ(m.NextCounter(4), 0u);
    EXPECT_EQ(m.GetFormationChangeFlag(), 1);
    m.ResetCounters();
    EXPECT_EQ(m.GetFormationChangeFlag(), 0);
}

TEST_F(SkillManagerTest, TheHealSequenceCountsNumberedHealsPerExchange) {
    GCSkillManager& m = Manager();
    GCPacketParser& parser = GCPacketParser::GetInstance();
    GPMoveObject* ally = AddUnit(true, 2, 1, 10, 10, 700);
    AddUnit(false, 5, 1, 10, 10, 900);
    ally->SetHP(100);
    EXPECT_EQ(m.NextHealCounter(), 0u);
    EXPECT_EQ(m.NextHealCounter(), 1u);
    // A numbered heal takes the next number; a plain heal and the kind counters leave the sequence alone.
    parser.HealUnitWithNumber(ally, 5);
    EXPECT_EQ(ally->GetHP(), 105);
    parser.HealUnit(ally, 5);
    EXPECT_EQ(m.NextCounter(0), 0u);
    // The two direct calls took 0 and 1 and the numbered heal took 2, so the next number is 3. Had
    // the plain heal counted as well, this would be 4.
    EXPECT_EQ(m.NextHealCounter(), 3u);

    m.SnapshotTeamsHP();
    EXPECT_EQ(m.NextHealCounter(), 0u);
    parser.HealUnitWithNumber(ally, 1);
    // After the snapshot the direct call takes 0 and the numbered heal takes 1, which leaves 2.
    EXPECT_EQ(m.NextHealCounter(), 2u);
    m.ResetCounters();
    EXPECT_EQ(m.NextHealCounter(), 0u);
}

// Registration works in both directions: slot to trigger kind, and trigger kind to slot. Kinds 14
// and -1 are not kept, and their slots read 0. The result is true even when one of the hero's
// skills cannot be found, and false for a hero whose only skill id is 0.
TEST_F(SkillManagerTest, RegistersTriggerKindsAsUnsigned) {
    MasterDataWriter w;
    AddSkillRecord(w, 11, 2, 14, 1);
    AddSkillRecord(w, 12, 2, 5, 1);
    AddSkillRecord(w, 13, 2, 5, 1);
    AddSkillRecord(w, 14, 2, -1, 1);
    AddHeroRecord(w, 1, 11, 12, 13);
    AddHeroRecord(w, 2, 14, 99);
    ASSERT_TRUE(Load(w));
    GPMoveObject* u = AddUnit(true, 1, 1, 10, 10, 100);
    EXPECT_TRUE(Manager().RegisterSkillTriggers(u, Data().FindHeroTemplate(1)));
    EXPECT_EQ(u->GetSkillSlotTrigger(1), 0);
    EXPECT_EQ(u->GetSkillSlotTrigger(2), 5);
    // Skills 12 and 13 share kind 5 in slots 2 and 3. Both slots keep their kind, but the reverse
    // lookup holds one slot per kind, and the later registration wins.
    EXPECT_EQ(u->GetTriggerSkillSlot(5), 3);
    GPMoveObject* v = AddUnit(true, 2, 2, 10, 10, 100);
    // Slot 2 is given a value beforehand so that the missing skill 99 can be seen to leave it
    // untouched rather than write 0.
    v->SetSkillSlotTrigger(7, 2);
    EXPECT_TRUE(Manager().RegisterSkillTriggers(v, Data().FindHeroTemplate(2)));
    EXPECT_EQ(v->GetSkillSlotTrigger(1), 0);
    EXPECT_EQ(v->GetSkillSlotTrigger(2), 7); // a missing skill leaves its slot as it was
    MasterDataWriter none;
    AddHeroRecord(none, 3, 0);
    ASSERT_TRUE(Load(none));
    EXPECT_FALSE(Manager().RegisterSkillTriggers(v, Data().FindHeroTemplate(3)));
}

// Hero 1: slot 1 a kind-6 skill with an HP threshold, slot 2 a kind-6 skill run once, slot 3 a kind-6 skill
// run every time. Each applies effect 50 (a stat effect) to the caster.
class TriggeredSkillTest : public SkillManagerTest {
protected:
    void SetUp() override {
        SkillManagerTest::SetUp();
        MasterDataWriter w;
        // Effects 1 to 3 have kind 0 and name this effect through their first value; they carry
        // only the conditions, and effect 50 does the work.
        AddEffectRecord(w, 50, 22, 10);
        AddEffectRecord(w, 1, 0, 50, 1, 50); // repeat, at most 50 percent HP
        AddEffectRecord(w, 2, 0, 50, 0, 0);  // once per battle
        AddEffectRecord(w, 3, 0, 50, 1, 0);  // every time
        AddModuleRecord(w, 1, 21, 1);
        AddModuleRecord(w, 2, 22, 2);
        AddModuleRecord(w, 3, 23, 3);
        AddSkillRecord(w, 21, 2, 6, 1);
        AddSkillRecord(w, 22, 2, 6, 1);
        AddSkillRecord(w, 23, 2, 6, 1);
        AddHeroRecord(w, 1, 21, 22, 23);
        ASSERT_TRUE(Load(w));
        unit = AddUnit(true, 1, 1, 100, 100, 1000);
        Manager().RegisterSkillTriggers(unit, Data().FindHeroTemplate(1));
    }
    // Has 1000 HP at the start, so the 50 percent threshold of slot 1 lies at exactly 500.
    GPMoveObject* unit = nullptr;
};

// The threshold includes its own value: 500 of 1000 runs and 501 does not. A percentage cut to a
// whole number would turn 501 into 50 and let it through. Slots 0 and 4 lie outside the three
// skill slots and run nothing.
TEST_F(TriggeredSkillTest, HPThresholdAndRepeatFlag) {
    const struct {
        int32_t hp;
        int slot;
        int32_t runs;
        bool ran;
    } cases[] = {{501, 1, 0, false},  {500, 1, 0, true},  {10, 1, 5, true},    {1000, 2, 0, true},
                 {1000, 2, 1, false}, {1000, 3, 9, true}, {1000, 0, 0, false}, {1000, 4, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "hp " << c.hp << " slot " << c.slot << " runs " << c.runs);
        unit->SetHP(c.hp);
        unit->ResetSkillCounters();
        // Earlier runs are imitated by raising the counter: one is enough to block slot 2, while
        // five and nine do not stop the repeating slots 1 and 3.
        for (int i = 0; i < c.runs; ++i) {
            unit->IncSkillCounter(c.slot);
        }
        // Raised before each case, since otherwise a flag that was cleared could not be told from
        // one that was never set.
        unit->SetBattleFlag6(1);
        EXPECT_EQ(Manager().RunSlotSkillModules(user, game, unit, nullptr, c.slot, 0), c.ran);
        const std::vector<uint32_t> posted = DrainSkillIDs();
        EXPECT_EQ(posted.size(), c.ran ? 1u : 0u);
        // Trigger pending is cleared only by a valid slot that ran nothing.
        const bool validSlot = c.slot >= 1 && c.slot <= 3;
        EXPECT_EQ(unit->GetBattleFlag6(), validSlot && !c.ran ? 0 : 1);
    }
}

// Here the counter is raised by the run itself, not by the test, which ties the once-per-battle
// rule to RunSlotSkillModules.
TEST_F(TriggeredSkillTest, ASlotWithoutTheRepeatFlagRunsOncePerBattle) {
    unit->SetHP(1000);
    unit->ResetSkillCounters();
    // Slot 2's module runs once; slot 3's repeats.
    EXPECT_TRUE(Manager().RunSlotSkillModules(user, game, unit, nullptr, 2, 0));
    EXPECT_EQ(unit->GetSkillCounter(2), 1);
    EXPECT_FALSE(Manager().RunSlotSkillModules(user, game, unit, nullptr, 2, 0));
    for (int run = 0; run < 2; ++run) {
        EXPECT_TRUE(Manager().RunSlotSkillModules(user, game, unit, nullptr, 3, 0)) << run;
    }
    // One record from slot 2 and two from slot 3; the refused second run of slot 2 queued nothing.
    EXPECT_EQ(DrainSkillIDs().size(), 3u);
    // A new battle starts the counts again.
    unit->ResetSkillCounters();
    EXPECT_TRUE(Manager().RunSlotSkillModules(user, game, unit, nullptr, 2, 0));
    DrainSkillIDs();
}

// At 100 of 1000 HP slot 1 is under its threshold, so all three slots fire, in slot order.
// FireSkillTriggers returns 0 both here and for kind 5, which no slot has, so only the posted
// records tell the two apart.
TEST_F(TriggeredSkillTest, FiresSlotsInOrderAndPostsPassiveRecords) {
    unit->SetHP(100);
    EXPECT_EQ(Manager().FireSkillTriggers(user, game, unit, nullptr, 6), 0);
    EXPECT_EQ(DrainSkillIDs(), (std::vector<uint32_t>{21, 22, 23}));
    ASSERT_FALSE(PostedBattleRecords().empty());
    EXPECT_EQ(Manager().FireSkillTriggers(user, game, unit, nullptr, 5), 0);
    EXPECT_TRUE(DrainSkillIDs().empty());
}

// At full HP slot 1 would refuse to run skill 21, yet running it by id succeeds. An id with no
// skill behind it gives false.
TEST_F(TriggeredSkillTest, ProcSkillByIDIgnoresTheThreshold) {
    unit->SetHP(1000);
    EXPECT_TRUE(Manager().RunTriggerSkillByID(user, game, unit, nullptr, 21));
    EXPECT_EQ(DrainSkillIDs(), (std::vector<uint32_t>{21}));
    EXPECT_FALSE(Manager().RunTriggerSkillByID(user, game, unit, nullptr, 99));
}

// RunModule picks its handling by effect kind. Kinds 1001 and 1 each give result 1 and add one
// entry to the passive record; 499, 500 and 31 give 0 and add none.
TEST_F(SkillManagerTest, DispatchByKind) {
    MasterDataWriter w;
    AddEffectRecord(w, 1, 499, 0);
    AddEffectRecord(w, 2, 500, 0);
    AddEffectRecord(w, 3, 1001, 100);
    AddEffectRecord(w, 4, 1, 100);
    AddEffectRecord(w, 5, 31, 0);
    AddEffectRecord(w, 6, 0, 4); // names effect 4 through value1
    for (uint32_t i = 1; i <= 6; ++i) {
        AddModuleRecord(w, i, 30, i, 0, 100, 0, i == 6 ? 500 : 0);
    }
    AddSkillRecord(w, 30, 1, 0, 2);
    AddHeroRecord(w, 1, 30);
    ASSERT_TRUE(Load(w));
    GPMoveObject* a = AddUnit(true, 1, 1, 1000, 100, 1000);
    GPMoveObject* t = AddUnit(false, 1, 1, 1000, 100, 1000);
    const GPMDBSkillTemplate* skill = Data().FindSkillTemplate(30);
    const struct {
        uint32_t module;
        int result;
        int entries;
    } cases[] = {{1, 0, 0}, {2, 0, 0}, {3, 1, 1}, {4, 1, 1}, {5, 0, 0}, {6, 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.module);
        const GPMDBSkillAbnormalTemplateS* module = Data().FindSkillModule(c.module);
        // A new record per case, so the entry count belongs to one module alone.
        GPPacket600 passive;
        EXPECT_EQ(Manager().RunModule(user, game, a, t, skill, module, nullptr, nullptr, &passive,
                                      GCSkillManager::GetEffectiveEffect(module), 1),
                  c.result);
        EXPECT_EQ(passive.GetEntryCount(), c.entries);
    }
    // Module 6 points to effect 6 of kind 0, whose first value is 4, so the effective effect is
    // effect 4 with kind 1.
    EXPECT_EQ(GCSkillManager::GetEffectiveEffect(Data().FindSkillModule(6))->GetKind(), 1);
    EXPECT_EQ(Manager().RunModule(user, game, a, t, skill, nullptr, nullptr, nullptr, nullptr, nullptr, 1),
              0);
}

// The queries differ in whether they follow a kind-0 effect to the one it names. Skill 40 reaches
// kind 469 only through effect 1, which names effect 2: HasTriggerEffectKind finds it,
// SkillHasEffectKind does not. Skill 41 uses effect 2 directly and is found, though the hero's
// template does not list it.
TEST_F(SkillManagerTest, EffectKindQueries) {
    MasterDataWriter w;
    AddEffectRecord(w, 1, 0, 2);
    AddEffectRecord(w, 2, 469, 0);
    AddModuleRecord(w, 7, 40, 1);
    AddModuleRecord(w, 8, 41, 2);
    AddSkillRecord(w, 40, 2, 1, 1);
    AddSkillRecord(w, 41, 2, 0, 1);
    AddHeroRecord(w, 1, 40);
    ASSERT_TRUE(Load(w));
    GPMoveObject* u = AddUnit(true, 1, 1, 10, 10, 100);
    EXPECT_TRUE(Manager().HasTriggerEffectKind(u, 469));
    EXPECT_TRUE(Manager().SkillHasEffectKind(u, 41, 469));
    EXPECT_FALSE(Manager().SkillHasEffectKind(u, 40, 469));
    EXPECT_FALSE(Manager().HasAbnormalEffectKind(u, 469));
    u->AddAbnormal(Data().FindSkillModule(8), 0);
    EXPECT_TRUE(Manager().HasAbnormalEffectKind(u, 469));
}

// Skill 50 has trigger kind 3, which a death fires for units on the opposite side. The monster's
// death also raises three report words to 1.
TEST_F(SkillManagerTest, DeathOfAMonsterCountsAndFiresTheOtherSide) {
    MasterDataWriter w;
    AddEffectRecord(w, 60, 22, 1);
    AddEffectRecord(w, 1, 0, 60, 1, 0);
    AddModuleRecord(w, 1, 50, 1);
    AddSkillRecord(w, 50, 2, 3, 1);
    AddHeroRecord(w, 1, 50);
    AddHeroRecord(w, 2, 0, 0, 0, 66, 1);
    ASSERT_TRUE(Load(w));
    GPMoveObject* hero = AddUnit(true, 1, 1, 10, 10, 100);
    Manager().RegisterSkillTriggers(hero, Data().FindHeroTemplate(1));
    GPMoveObject* monster = AddUnit(false, 1, 2, 10, 10, 100);
    Manager().OnUnitDied(user, game, monster);
    EXPECT_EQ(game->GetReportWord(15), 1u);
    EXPECT_EQ(game->GetReportWord(25), 1u);
    EXPECT_EQ(game->GetReportWord(50), 1u);
    EXPECT_EQ(DrainSkillIDs(), (std::vector<uint32_t>{50}));
    // A fallen hero fires the enemy side and counts nothing.
    Manager().OnUnitDied(user, game, hero);
    EXPECT_EQ(game->GetReportWord(15), 1u);
}

// Target selection over five enemies.
class TargetSelectionTest : public SkillManagerTest {
protected:
    // Loads a single skill, id 60, with the rule, trigger kind and mode under test. Record 2 does
    // not take part in the skill; the category 3 case puts it on allies as an abnormal.
    void LoadSkill(int16_t rule, int16_t trigger, int16_t mode) {
        MasterDataWriter w;
        AddEffectRecord(w, 1, 1, 100);
        AddModuleRecord(w, 1, 60, 1);
        AddSkillRecord(w, 60, rule, trigger, mode);
        AddHeroRecord(w, 1, 60);
        MasterData::AddAbnormal(w, 2, 99, 1).I16(12, 3).I16(14, 5);
        ASSERT_TRUE(Load(w));
    }
    // Returns the number of targets and fills out from the front. Callers pass five zeroed
    // entries, so the unused ones stay null.
    int Select(GPMoveObject* caster, GPMoveObject** out) {
        return Manager().SelectSkillTargets(Data().FindSkillTemplate(60), caster, user->GetCurrentDeck(),
                                            user->GetEnemyDeck(), out);
    }
};

TEST_F(TargetSelectionTest, RandomDrawTakesTheLastWithoutARoll) {
    LoadSkill(3, 0, 13);
    GPMoveObject* caster = AddUnit(true, 1, 1, 10, 10, 100);
    std::vector<GPMoveObject*> enemies;
    for (int slot = 1; slot <= 5; ++slot) {
        enemies.push_back(AddUnit(false, slot, 1, 10, 10, 100));
    }
    // p = 3 x 100 / 5 = 60: the first two roll (10 taken, 70 not); from the third on no more than three are
    // left, so they are taken without a roll until three are held.
    ScriptedDraws draws({10, 70});
    GPMoveObject* out[5] = {};
    ASSERT_EQ(Select(caster, out), 3);
    EXPECT_EQ(out[0], enemies[0]);
    EXPECT_EQ(out[1], enemies[2]);
    EXPECT_EQ(out[2], enemies[3]);
    EXPECT_EQ(out[3], nullptr);
    // Exactly two draws were used, which proves that enemies 3 and 4 were taken without a roll.
    EXPECT_EQ(draws.Drawn(), 2);
}

TEST_F(TargetSelectionTest, RulesAndModes) {
    const struct {
        const char* name;
        int16_t rule, trigger, mode;
        std::function<void(std::vector<GPMoveObject*>&, std::vector<GPMoveObject*>&)> setup;
        // Numbers handed out by the random source, in order. The uniform pick's 4 lands on ally 2,
        // which agrees with 4 modulo 3 allies as a zero-based index.
        std::vector<int> draws;
        std::vector<int> expected; // ally slots as 1..5, enemy slots as 11..15
    } cases[] = {
        {"three of three", 3, 0, 13, nullptr, {}, {11, 12, 13}},
        {"group-2 enemy passed over",
         3,
         0,
         15,
         [](auto&, auto& e) { e[1]->IncAbnormalGroupCount(2); },
         {},
         {11, 13}},
        {"group-2 enemy kept for trigger kind 1",
         3,
         1,
         15,
         [](auto&, auto& e) { e[1]->IncAbnormalGroupCount(2); },
         {},
         {11, 12, 13}},
        {"lowest HP percent, earlier of equals",
         7,
         0,
         2,
         [](auto& a, auto&) {
             // Allies 2 and 3 both stand at 40 of 100 HP, so the expected slot 2 settles the tie
             // for the earlier one.
             a[1]->SetHP(40);
             a[2]->SetHP(40);
         },
         {},
         {2}},
        {"all at full HP: none", 7, 0, 3, nullptr, {}, {}},
        {"heaviest category 3, later of equals",
         5,
         0,
         2,
         [](auto& a, auto&) {
             // Both allies carry the same record, so neither outweighs the other, and here the tie
             // goes to the later slot 3, unlike the HP rule.
             a[1]->AddAbnormal(GPMDBManager::GetInstance().FindSkillModule(2), 0);
             a[2]->AddAbnormal(GPMDBManager::GetInstance().FindSkillModule(2), 0);
         },
         {},
         {3}},
        {"uniform pick among allies", 2, 0, 2, nullptr, {4}, {2}},
        {"unhandled mode", 2, 0, 9, nullptr, {}, {}},
        {"weighted target for mode 11, fallen members skipped",
         1,
         0,
         11,
         [this](auto&, auto& e) {
             // Action state 11 marks a unit as fallen; with enemy 1 out, the choice passes to
             // enemy 2.
             e[0]->SetActionState(11);
             user->GetEnemyDeck()->SetFormation(1);
         },
         {},
         {12}},
        {"highest attack for mode 17", 1, 0, 17, [](auto&, auto& e) { e[2]->SetBaseAttack(99); }, {}, {13}},
        {"dead ally without a revive of its own",
         6,
         0,
         3,
         [](auto& a, auto&) { a[2]->SetActionState(11); },
         {},
         {3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoadSkill(c.rule, c.trigger, c.mode);
        std::vector<GPMoveObject*> allies;
        std::vector<GPMoveObject*> enemies;
        for (int slot = 1; slot <= 3; ++slot) {
            allies.push_back(AddUnit(true, slot, 1, 10, 10, 100));
            enemies.push_back(AddUnit(false, slot, 1, 10, 10, 100));
        }
        // Rows without a setup hold an empty std::function, and calling one would throw.
        if (c.setup) {
            c.setup(allies, enemies);
        }
        ScriptedDraws draws(c.draws);
        GPMoveObject* out[5] = {};
        const int n = Select(allies[0], out);
        std::vector<int> got;
        for (int i = 0; i < n; ++i) {
            // A unit's UID ends in its slot number, and type 2 marks the enemy side: enemy slot 2
            // becomes 12, ally slot 2 stays 2.
            got.push_back(static_cast<int>(out[i]->GetUID() % 100) + (out[i]->GetType() == 2 ? 10 : 0));
        }
        EXPECT_EQ(got, c.expected);
        // GoogleTest runs SetUp once per test, not per table row. The state is rebuilt by hand so
        // that units, abnormals and action states of one row do not reach the next.
        TestSupport::ResetProcessState();
        SetUp();
    }
}

} // namespace
