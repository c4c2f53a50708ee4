/*
 * Runs the battle's skill modules against small hand-written master data and checks the packet
 * entries, return values and unit stats that come out. Three layers are covered: one module run on
 * one target, effect modules reported or removed on a unit, and the application paths that roll a
 * chance for each target before running a module. Master data, the play type and the battle
 * objects are shared state, so loops that load new data reset the process and call SetUp again
 * after each case. Random results are fixed by scripted draws, and the number drawn is checked
 * where the order or absence of a roll matters.
 */
#include "tests/Game/battle/BattleFixture.h"

#include "Game/handlers/GCPacketParser.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/protocol/battle/GPPacket600.h"
#include "Game/protocol/battle/GPPacket610.h"
#include "Game/protocol/battle/GPPacket710.h"
#include "Game/protocol/core/GPHealLog.h"

#include <functional>

namespace {

using namespace BattleTesting;

// Serves as the id of the skill under test throughout. The hero template and group 70 that
// LoadModule also writes are separate ids that happen to have the same number.
constexpr uint32_t kModuleSkill = 70;

// Gives a unit its attack type (1 physical, 2 magic) through the level formula, then its test stats.
void MakeAttackType(GPMoveObject* u, int type) {
    // The formula works out stats from the factors given here, so a caller that needs an exact
    // attack or defence sets it after this call, not before.
    u->CalculateLevelStats(1, 1, type == 1 ? 1 : 0, type == 2 ? 1 : 0, 0, 0, 0.0f, 0.0f, 0.0f, 1.0f);
}

// Declared ahead because the fixture names the type in CheckEstimate, whose body follows the full
// definition further down.
struct EstimateCase;

// Effect 1, module 1 and skill 70 form one chain here, so tests can look up module 1 whatever kind
// they loaded. The user, the game and the manager come from the base fixture.
class ModuleTest : public BattleTest {
protected:
    // Runs one estimate case on a fresh physical source of attack 1000 and a target of the case's defence.
    void CheckEstimate(const EstimateCase& c);
    // One skill of one module with one effect of the kind; mode = the skill's target mode.
    void LoadModule(int16_t kind, uint32_t v1, uint32_t v2 = 0, uint32_t v3 = 0, int16_t mode = 2,
                    int16_t duration = 0) {
        MasterDataWriter w;
        AddEffectRecord(w, 1, kind, v1, v2, v3);
        AddModuleRecord(w, 1, kModuleSkill, 1, 0, 100, duration);
        AddSkillRecord(w, kModuleSkill, 1, 0, mode);
        AddHeroRecord(w, 1, kModuleSkill);
        AddHeroRecord(w, 70, kModuleSkill, 0, 0, 70);
        // Two hits are written, so hit index 1 is the last one; the tests that pass hit data read
        // their result there.
        AddHitData(w, 1, 1, {0, 5}, {50, 50});
        // A failed assertion in this helper returns only from the helper: the test body goes on,
        // with the failure recorded.
        ASSERT_TRUE(Load(w));
    }
    // A call gives either a passive packet, or a result packet together with hit data; the tests
    // use these as two output paths. The check argument switches the immunity check, which some
    // refusals ignore.
    int Run(GPMoveObject* s, GPMoveObject* t, GPPacket600* passive, uint8_t check = 1,
            GPPacket610* result = nullptr, const GPMDBSkillHitData* hits = nullptr) {
        const GPMDBSkillAbnormalTemplateS* module = Data().FindSkillModule(1);
        return Manager().RunModule(user, game, s, t, Data().FindSkillTemplate(kModuleSkill), module, hits,
                                   result, passive, GCSkillManager::GetEffectiveEffect(module), check);
    }
};

struct ModuleCase {
    const char* name;
    int16_t kind;
    uint32_t value1;
    // Runs after both units exist, so it can replace the stats that AddUnit gave them. An empty
    // function leaves the units as they are.
    std::function<void(GPMoveObject* s, GPMoveObject* t)> setup;
    uint8_t check;
    int result;
    int entries;
    uint32_t x, y;
};

TEST_F(ModuleTest, KindTable) {
    // Result and entry count are separate: kind 22 with value 0 returns 0 yet writes an entry.
    // Kind 21 heals 50 percent of the unbuffed 800, which is 400, so x is 300 + 400 = 700. Kind 54
    // takes 10 percent of 1000 as 99, since a single-precision percent falls just short and is
    // cut. Kind 459 takes 30 percent of 1000 + 200, leaving out the abnormal and passive parts.
    // Immunity 4 yields when the check is off, but unit flag 14 and immunity 6 still refuse.
    const ModuleCase cases[] = {
        {"kind 11 with value 0", 11, 0, nullptr, 1, 1, 1, 0, 0},
        {"kind 22 with value 0", 22, 0, nullptr, 1, 0, 1, 0, 0},
        {"kind 21 heals toward the unbuffed max HP", 21, 50,
         [](GPMoveObject*, GPMoveObject* t) {
             t->SetBaseMaxHP(800);
             t->SetAbnormalMaxHP(200);
             t->SetHP(300);
         },
         1, 1, 1, 700, 400},
        {"kind 53 on a magic target", 53, 10, [](GPMoveObject*, GPMoveObject* t) { MakeAttackType(t, 2); }, 1,
         0, 0, 0, 0},
        {"kind 54 on a magic target", 54, 10,
         [](GPMoveObject*, GPMoveObject* t) {
             MakeAttackType(t, 2);
             t->SetBaseAttack(1000);
         },
         1, 1, 1, 99, 0},
        {"kind 52 immunity 4 without the check", 52, 10,
         [](GPMoveObject*, GPMoveObject* t) { t->IncImmunityCount(4); }, 0, 1, 1, 10, 0},
        {"kind 52 immunity 4 with the check", 52, 10,
         [](GPMoveObject*, GPMoveObject* t) { t->IncImmunityCount(4); }, 1, 0, 0, 0, 0},
        {"kind 52 unit flag 14 always", 52, 10,
         [](GPMoveObject*, GPMoveObject* t) {
             uint8_t flags[27] = {};
             flags[14] = 1;
             t->SetUnitFlags(flags);
         },
         0, 0, 0, 0, 0},
        {"kind 150 gate immunity 6", 150, 1, [](GPMoveObject*, GPMoveObject* t) { t->IncImmunityCount(6); },
         0, 0, 0, 0, 0},
        {"kind 400 needs a value", 400, 0, nullptr, 1, 0, 0, 0, 0},
        {"kind 459 percent of unbuffed defence", 459, 30,
         [](GPMoveObject*, GPMoveObject* t) {
             t->SetBaseDefence(1000);
             t->SetItemDefence(200);
             t->SetAbnormalDefence(300);
             t->SetPassiveDefence(100);
         },
         1, 1, 1, 359, 0},
        {"kind 474 closed by the option mask", 474, 0, nullptr, 1, 0, 0, 0, 0},
        {"kind 31 has no handler", 31, 5, nullptr, 1, 0, 0, 0, 0},
    };
    for (const ModuleCase& c : cases) {
        SCOPED_TRACE(c.name);
        LoadModule(c.kind, c.value1);
        GPMoveObject* s = AddUnit(true, 1, 1, 1000, 100, 1000);
        GPMoveObject* t = AddUnit(false, 1, 1, 0, 0, 1000);
        if (c.setup) {
            c.setup(s, t);
        }
        GPPacket600 passive;
        EXPECT_EQ(Run(s, t, &passive, c.check), c.result);
        // Stops the test before an entry is read that may not exist.
        ASSERT_EQ(passive.GetEntryCount(), c.entries);
        if (c.entries == 1) {
            const GPPacketDataSkillEffect* e = passive.GetEntry(0);
            EXPECT_EQ(e->GetCode(), static_cast<uint32_t>(c.kind));
            EXPECT_EQ(e->GetModuleID(), 1u);
            EXPECT_EQ(e->GetU32At26(), c.x);
            EXPECT_EQ(e->GetU32At30(), c.y);
        }
        // The reset drops the loaded tables and SetUp builds a new user and game, so the next case
        // starts without this one's units, counters or flags. Pointers to units must not be kept
        // past this point.
        TestSupport::ResetProcessState();
        SetUp();
    }
}

TEST_F(ModuleTest, CancellationOnlyForTheUsersHero) {
    LoadModule(150, 1);
    GPMoveObject* s = AddUnit(false, 1, 1, 1000, 100, 1000);
    GPMoveObject* hero = AddUnit(true, 1, 1, 0, 0, 1000);
    game->ReserveSkill(hero->GetUID(), 1, 5);
    game->ReserveSkill(hero->GetUID(), 2, 5);
    GPPacket600 passive;
    // One run clears both of the hero's reservations and marks the entry with 1. For the monster
    // the run also succeeds, but its reservation stays and the mark is 0.
    EXPECT_EQ(Run(s, hero, &passive), 1);
    EXPECT_EQ(passive.GetEntry(0)->GetU8At38(), 1u);
    EXPECT_EQ(game->GetReservedSkillCount(), 0);
    GPMoveObject* monster = AddUnit(false, 2, 1, 0, 0, 1000);
    game->ReserveSkill(monster->GetUID(), 1, 5);
    EXPECT_EQ(Run(hero, monster, &passive), 1);
    // The packet is not reset between the runs, so the second run's entry is at index 1.
    EXPECT_EQ(passive.GetEntry(1)->GetU8At38(), 0u);
    EXPECT_EQ(game->GetReservedSkillCount(), 1);
}

TEST_F(ModuleTest, SkillResultPathWritesAtTheLastHitAndAlwaysAdvances) {
    LoadModule(11, 7);
    GPMoveObject* s = AddUnit(true, 1, 1, 1000, 100, 1000);
    GPMoveObject* t = AddUnit(false, 1, 1, 0, 0, 1000);
    GPPacket610 result;
    // All sixteen runs return 1 and move the entry index, which ends at 16. The value sits under
    // hit 1, the last hit, and hit 0 keeps code 0, so the module is not written once for each hit.
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(Run(s, t, nullptr, 1, &result, Data().FindSkillHitData(1, 1)), 1);
    }
    EXPECT_EQ(result.GetEntryIndex(), 16);
    EXPECT_EQ(result.GetEntry(1, 14)->GetU32At26(), 7u);
    EXPECT_EQ(result.GetEntry(0, 0)->GetCode(), 0u);
}

TEST_F(ModuleTest, CooldownReductionPostsForTheUsersHero) {
    LoadModule(116, 3);
    GCClientManager::GetInstance().SetGameTimeMs(10000);
    // Reading the count also clears it, as the 1 and then 0 below show, so this call throws away
    // what was posted during the set-up.
    PostedCount();
    GPMoveObject* s = AddUnit(false, 1, 1, 1000, 100, 1000);
    GPMoveObject* hero = AddUnit(true, 1, 1, 0, 0, 1000);
    hero->GetSkillCoolTime()->GetEntry(0)->Set(501, 12500);
    hero->GetSkillCoolTime()->GetEntry(1)->Set(502, 9000);
    GPPacket600 passive;
    EXPECT_EQ(Run(s, hero, &passive), 1);
    // The ready time comes down from 12500 to the current 10000 and no lower. The second entry was
    // ready at 9000 already and is left alone, not moved up to the present.
    EXPECT_EQ(hero->GetSkillCoolTime()->GetEntry(0)->GetReadyTime(), 10000u);
    EXPECT_EQ(hero->GetSkillCoolTime()->GetEntry(1)->GetReadyTime(), 9000u);
    EXPECT_EQ(PostedCount(), 1);
    EXPECT_EQ(passive.GetEntry(0)->GetModuleID(), 0u);
    // With no cooldown left to shorten, the module still returns 1 but posts nothing.
    EXPECT_EQ(Run(s, hero, &passive), 1);
    EXPECT_EQ(PostedCount(), 0);
}

TEST_F(ModuleTest, ReviveAmountFollowsTheTargetCount) {
    const struct {
        uint32_t targets;
        uint32_t amount;
    } cases[] = {{2, 399}, {5, 199}, {1, 500}};
    // Against a max HP of 1000 the amounts are 50 percent for one target, 40 percent for two and
    // 20 percent for five. The last two come out one short, at 399 and 199, because of the
    // single-precision percent.
    for (const auto& c : cases) {
        LoadModule(202, 20, 0, 0, 3);
        GPMoveObject* s = AddUnit(true, 1, 1, 1000, 100, 1000);
        GPMoveObject* t = AddUnit(true, 2, 1, 0, 0, 1000);
        // The count is given to the game before the run, since the module is passed one target and
        // could not tell the number from that.
        game->SetSkillTargetCount(c.targets);
        GPPacket610 result;
        EXPECT_EQ(Run(s, t, nullptr, 1, &result, Data().FindSkillHitData(1, 1)), 1);
        EXPECT_EQ(result.GetEntry(1, 0)->GetAmount(), c.amount) << c.targets;
        EXPECT_EQ(t->HasReviveOption(), 0);
        TestSupport::ResetProcessState();
        SetUp();
    }
}

TEST_F(ModuleTest, FormationChangesOncePerReset) {
    LoadModule(473, 0);
    GPMoveObject* s = AddUnit(true, 1, 1, 1000, 100, 1000);
    GPMoveObject* t = AddUnit(false, 1, 1, 0, 0, 1000);
    user->GetEnemyDeck()->SetFormation(1);
    // The draw is an index into the formations other than the current one: with formation 1 in
    // use, draw 1 picks the second of 2, 3 and 4.
    ScriptedDraws draws({1});
    GPPacket600 passive;
    EXPECT_EQ(Run(s, t, &passive), 1);
    ASSERT_EQ(passive.GetEntryCount(), 1);
    EXPECT_EQ(passive.GetEntry(0)->GetU32At26(), 3u); // candidates 2, 3, 4
    // A repeat still returns 1, so the return value does not tell whether the formation was
    // changed; the unchanged entry count does. Resetting the counters opens it again.
    EXPECT_EQ(Run(s, t, &passive), 1);
    EXPECT_EQ(passive.GetEntryCount(), 1);
    Manager().ResetCounters();
    EXPECT_EQ(Run(s, t, &passive), 1);
    EXPECT_EQ(passive.GetEntryCount(), 2);
}

struct EstimateCase {
    const char* name;
    int16_t kind;
    uint32_t value1;
    int32_t defence;
    std::function<void(GPMoveObject* s, GPMoveObject* t)> setup;
    uint32_t x;
};

// The order matters: the attack type comes first, then the attack of 1000 over what the level
// formula gave, and the case's own set-up last, so that it can override both.
void ModuleTest::CheckEstimate(const EstimateCase& c) {
    SCOPED_TRACE(c.name);
    LoadModule(c.kind, c.value1);
    GPMoveObject* s = AddUnit(true, 1, 1, 1000, 100, 1000);
    GPMoveObject* t = AddUnit(false, 1, 1, 0, c.defence, 1000);
    MakeAttackType(s, 1);
    s->SetBaseAttack(1000);
    if (c.setup) {
        c.setup(s, t);
    }
    GPPacket600 passive;
    EXPECT_EQ(Run(s, t, &passive), 1);
    ASSERT_EQ(passive.GetEntryCount(), 1);
    EXPECT_EQ(passive.GetEntry(0)->GetU32At26(), c.x);
}

TEST_F(ModuleTest, DamageEstimates) {
    // The plain estimate is attack x value1 / (defence x 0.5 + 100): 50000 / 200 = 250. At defence
    // 4000 that gives 23, so the floor of 5 percent of 1000 applies. A reduction of 30 percent
    // takes 74 off, which leaves 176. The abnormal counts switch the reductions on: 6 the general
    // one, 4 the physical, 5 the magic. Each reduction case also sets another to 90, which must
    // not be used. A bonus of 95 counts as 80 and adds 199.
    const EstimateCase cases[] = {
        {"damage over time", 155, 50, 200, nullptr, 250},
        {"raised to the floor", 156, 50, 4000, nullptr, 50},
        {"reduction 30 cuts 74", 157, 50, 200,
         [](GPMoveObject*, GPMoveObject* t) {
             t->IncAbnormalCount(6);
             t->SetDamageReduction(30);
             t->IncAbnormalCount(4);
             t->SetPhysicalDamageReduction(90);
         },
         176},
        {"physical reduction of a physical source", 157, 50, 200,
         [](GPMoveObject*, GPMoveObject* t) {
             t->IncAbnormalCount(4);
             t->SetPhysicalDamageReduction(30);
             t->IncAbnormalCount(5);
             t->SetMagicDamageReduction(90);
         },
         176},
        {"magic reduction of a magic source", 157, 50, 200,
         [](GPMoveObject* s, GPMoveObject* t) {
             MakeAttackType(s, 2);
             s->SetBaseAttack(1000);
             t->IncAbnormalCount(4);
             t->SetPhysicalDamageReduction(90);
             t->IncAbnormalCount(5);
             t->SetMagicDamageReduction(30);
         },
         176},
        {"bonus clamped at 80", 453, 50, 200,
         [](GPMoveObject* s, GPMoveObject*) { s->AddExtraDamageBonus(95); }, 449},
        // Attack 1600 = 1000 + abnormal 300 + set 100 + passive 200 gives 38; the floor is 5 percent of the
        // attack without its abnormal and passive parts, 1100.
        {"floor from the attack without its abnormal and passive parts", 156, 50, 4000,
         [](GPMoveObject* s, GPMoveObject*) {
             s->SetAbnormalAttack(300);
             s->SetAbnormalAttack2(100);
             s->SetPassiveAttack(200);
         },
         55},
        // Attack 1000 at 50 percent, defence 200 at 80 percent (159): 25000 / 179.5.
        {"scaled attack and defence", 155, 50, 200,
         [](GPMoveObject* s, GPMoveObject* t) {
             s->SetStatScaleEnabled(1);
             s->SetStatScalePercent(50);
             t->SetStatScaleEnabled(1);
             t->SetStatScalePercent(80);
         },
         139},
        // Defence 50 = 1000 - abnormal 900 - passive 50 is raised to 20 percent of the 1000.
        {"defence floor from the defence without its abnormal and passive parts", 155, 50, 1000,
         [](GPMoveObject*, GPMoveObject* t) {
             t->SetAbnormalDefence(-900);
             t->SetPassiveDefence(-50);
         },
         250},
    };
    for (const EstimateCase& c : cases) {
        CheckEstimate(c);
        TestSupport::ResetProcessState();
        SetUp();
    }
}

// An estimate in the given play type.
std::function<void(GPMoveObject*, GPMoveObject*)> EstimateInPlay(uint32_t playType) {
    // The play type is taken by value because the returned function runs after this one has ended.
    // It is set on a shared manager, so it lasts until the process state is reset.
    return [playType](GPMoveObject*, GPMoveObject*) {
        Game::PlayModuleManager::GetInstance().SetCurrentPlayType(playType);
    };
}

// An estimate in the given play type by a source with an extra damage bonus of 10, at the levels and with the
// level flags given.
std::function<void(GPMoveObject*, GPMoveObject*)> EstimateLevelGap(uint32_t playType, int16_t sourceLevel,
                                                                   int16_t targetLevel, uint8_t sourceFlag,
                                                                   uint8_t targetFlag) {
    // The source gets the attack flag and the target the defence flag. The set-up runs after the
    // units have their stats, so the new levels move the bonus without changing attack 1000 or
    // defence 200.
    return [=](GPMoveObject* s, GPMoveObject* t) {
        Game::PlayModuleManager::GetInstance().SetCurrentPlayType(playType);
        s->AddExtraDamageBonus(10);
        s->SetLevel(sourceLevel);
        t->SetLevel(targetLevel);
        s->SetLevelFlag1(sourceFlag);
        t->SetLevelFlag2(targetFlag);
    };
}

// The estimate takes six tenths of the target's defence in the arena (play type 11) only.
TEST_F(ModuleTest, TheArenaTakesSixTenthsOfTheDefence) {
    // Attack 1000, value1 50, defence 200: 50000 / (defence x 0.5 + 100).
    const EstimateCase cases[] = {
        {"kind 155, play type 0", 155, 50, 200, EstimateInPlay(0), 250},
        {"kind 155, play type 4", 155, 50, 200, EstimateInPlay(4), 250},
        {"kind 155, arena", 155, 50, 200, EstimateInPlay(11), 312}, // 50000 / 160
        {"kind 453, play type 0", 453, 50, 200, EstimateInPlay(0), 250},
        {"kind 453, arena", 453, 50, 200, EstimateInPlay(11), 312},
    };
    for (const EstimateCase& c : cases) {
        CheckEstimate(c);
        TestSupport::ResetProcessState();
        SetUp();
    }
}

// In the arena a level gap moves the estimate's damage bonus by two points a level, for the side whose flag
// is set; outside the arena it does not count.
TEST_F(ModuleTest, TheArenaLevelGapMovesTheEstimatesBonus) {
    // Extra damage bonus 10 on 312 in the arena, on 250 elsewhere (single-precision percents).
    const EstimateCase cases[] = {
        {"ten levels above with the attack flag", 155, 50, 200, EstimateLevelGap(11, 20, 10, 1, 0),
         405}, // 30 percent
        {"ten levels above without the flag", 155, 50, 200, EstimateLevelGap(11, 20, 10, 0, 1),
         343}, // 10 percent
        {"ten levels below with the defence flag", 155, 50, 200, EstimateLevelGap(11, 10, 20, 1, 1),
         281}, // -10 percent
        {"ten levels below without the flag", 155, 50, 200, EstimateLevelGap(11, 10, 20, 1, 0),
         343},                                                                       // 10 percent
        {"outside the arena", 155, 50, 200, EstimateLevelGap(0, 20, 10, 1, 0), 274}, // 10 percent of 250
    };
    for (const EstimateCase& c : cases) {
        CheckEstimate(c);
        TestSupport::ResetProcessState();
        SetUp();
    }
}

TEST_F(ModuleTest, CountdownBranches) {
    const struct {
        const char* name;
        std::function<void(GPMoveObject* s, GPMoveObject* t)> setup;
        int result;
        uint32_t entryKind, code, amount;
    } cases[] = {
        {"laid on the target", nullptr, 1, 0, 112, 0},
        {"immune by flag 11: an ordinary hit",
         [](GPMoveObject*, GPMoveObject* t) {
             uint8_t flags[27] = {};
             flags[11] = 1;
             t->SetUnitFlags(flags);
         },
         1, 6, 1, 333},
        {"immunity 5", [](GPMoveObject*, GPMoveObject* t) { t->IncImmunityCount(5); }, 0, 0, 0, 0},
        {"target already killed", [](GPMoveObject*, GPMoveObject* t) { t->SetBattleFlag1(1); }, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoadModule(112, 0, 0, 0, 2, 3);
        GPMoveObject* s = AddUnit(true, 1, 1, 1000, 100, 1000);
        GPMoveObject* t = AddUnit(false, 1, 1, 0, 400, 1000);
        if (c.setup) {
            c.setup(s, t);
        }
        GPPacket600 passive;
        EXPECT_EQ(Run(s, t, &passive), c.result);
        if (c.result == 1) {
            ASSERT_EQ(passive.GetEntryCount(), 1);
            EXPECT_EQ(passive.GetEntry(0)->GetEntryKind(), c.entryKind);
            EXPECT_EQ(passive.GetEntry(0)->GetCode(), c.code);
            EXPECT_EQ(passive.GetEntry(0)->GetAmount(), c.amount);
            if (c.code == 112) {
                EXPECT_EQ(passive.GetEntry(0)->GetU32At26(), 3u);
            }
        } else {
            EXPECT_EQ(passive.GetEntryCount(), 0);
            // In the killed case the set-up put this flag to 1, so the refused run has also
            // cleared it.
            EXPECT_EQ(t->GetBattleFlag1(), 0);
        }
        TestSupport::ResetProcessState();
        SetUp();
    }
}

TEST_F(ModuleTest, HealsAndTheirSamples) {
    const struct {
        const char* name;
        int16_t kind;
        uint32_t casterTemplate;
        bool arena;
        int32_t healBonus, healReduction;
        uint32_t amount, x;
        uint8_t arenaFlag;
    } cases[] = {
        // The target's max HP is 1000 and the caster's attack 500, so the two bases tell apart.
        {"40 percent of 1000 is 399", 199, 1, false, 0, 0, 399, 0, 0},
        {"bonus 10 on 399 is 438", 197, 1, false, 10, 0, 438, 438, 0},
        {"bonus 30 less heal reduction 20", 197, 1, false, 30, 20, 438, 438, 0},
        {"kind 198 heals from the caster's attack", 198, 1, false, 0, 0, 199, 199, 0},
        {"arena cut", 197, 1, true, 0, 0, 239, 239, 1},
        {"arena cut of kind 200", 200, 1, true, 0, 0, 119, 0, 1},
        {"arena cut of kind 199 from another group", 199, 1, true, 0, 0, 239, 0, 1},
        {"group-70 caster keeps kind 199 whole in the arena", 199, 70, true, 0, 0, 399, 0, 0},
        {"group-70 caster's kind 197 is cut in the arena", 197, 70, true, 0, 0, 239, 239, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoadModule(c.kind, 40);
        if (c.arena) {
            // The data is loaded and the play type set before the units are made, since the reset
            // at the end of the previous case dropped both.
            Game::PlayModuleManager::GetInstance().SetCurrentPlayType(11);
        }
        GPMoveObject* s = AddUnit(true, 1, c.casterTemplate, 500, 100, 1000);
        GPMoveObject* t = AddUnit(true, 2, 1, 0, 0, 1000);
        s->AddPassiveValue(c.healBonus);
        t->SetAbnormalKind24Value(c.healReduction);
        // Kinds 197 and 199 take their percentage from the target's max HP. For 198 and 200, which
        // use the caster's attack, the sample leaves the max HP and its percentage at 0.
        const bool ofMaxHP = c.kind == 197 || c.kind == 199;
        GPPacket600 passive;
        EXPECT_EQ(Run(s, t, &passive), 1);
        ASSERT_EQ(passive.GetEntryCount(), 1);
        EXPECT_EQ(passive.GetEntry(0)->GetEntryKind(), 5u);
        EXPECT_EQ(passive.GetEntry(0)->GetAmount(), c.amount);
        EXPECT_EQ(passive.GetEntry(0)->GetU32At26(), c.x);
        ASSERT_EQ(game->GetHealSampleCount(), 1);
        // The sample is checked as raw bytes. Its fields start at odd offsets such as 49 and 53,
        // so they are read through LoadU32 and not through a cast pointer.
        const uint8_t* log = game->GetHealSamples()[0].GetBytes();
        EXPECT_EQ(GPWire::LoadU32(log + 49), static_cast<uint32_t>(c.kind - 196));
        EXPECT_EQ(GPWire::LoadU32(log + 53), ofMaxHP ? 1000u : 0u);
        EXPECT_EQ(GPWire::LoadU32(log + 61), ofMaxHP ? 40u : 0u);
        // The sample keeps the net bonus: 30 less a reduction of 20 is logged as 10, and the
        // amount matches that of a plain bonus of 10.
        EXPECT_EQ(GPWire::LoadU32(log + 65), static_cast<uint32_t>(c.healBonus - c.healReduction));
        EXPECT_EQ(log[69], c.arenaFlag);
        EXPECT_EQ(GPWire::LoadU32(log + 70), c.amount);
        EXPECT_EQ(GPWire::LoadU32(log + 134), 1u);
        TestSupport::ResetProcessState();
        SetUp();
    }
}

// Effect removal: the 84 kinds report with either flag; only flag 1 changes the unit.
class EffectTest : public ModuleTest {};

TEST_F(EffectTest, EveryKindReportsAndOnlyRemovalChangesTheUnit) {
    MasterDataWriter w;
    // Effect, module and kind share one number, so an entry's code and module id can both be
    // compared with the loop variable.
    for (uint32_t kind = 1; kind < 500; ++kind) {
        AddEffectRecord(w, kind, static_cast<int16_t>(kind), 10);
        AddModuleRecord(w, kind, kModuleSkill, kind);
    }
    ASSERT_TRUE(Load(w));
    int handled = 0;
    for (uint32_t kind = 1; kind < 500; ++kind) {
        GPMoveObject u;
        u.SetLevel(1);
        // Kinds 24 and 54 work on a magic unit, so the unit takes the type that lets them report.
        // The base stats follow, because the level formula would otherwise decide them.
        MakeAttackType(&u, kind == 24 || kind == 54 ? 2 : 1);
        u.SetBaseAttack(1000);
        u.SetBaseDefence(1000);
        u.SetBaseMaxHP(1000);
        u.SetHP(1000);
        const GPMDBSkillAbnormalTemplateS* module = Data().FindSkillModule(kind);
        GPPacket710 report;
        report.Reset();
        // The run with flag 0 comes first, so the stat checks after it prove that a report changes
        // nothing. The removal then runs on the same unit and has to give the same answer.
        const int reported = Manager().RunEffectModule(&u, module, &report, 0, 0);
        EXPECT_EQ(u.GetAttack(), 1000) << kind;
        EXPECT_EQ(u.GetDefence(), 1000) << kind;
        EXPECT_EQ(u.GetAbnormalDamageBonus(), 0) << kind;
        GPPacket710 removal;
        removal.Reset();
        EXPECT_EQ(Manager().RunEffectModule(&u, module, &removal, 1, 0), reported) << kind;
        if (reported == 1) {
            ++handled;
            ASSERT_GE(report.GetEntryCount(), 1) << kind;
            // A removal can write more than one entry, and the one that carries the remove flag is
            // the last. Kind 21, for example, writes two.
            const GPPacket710::Entry* last = removal.GetEntry(removal.GetEntryCount() - 1);
            EXPECT_EQ(last->GetCode(), kind);
            EXPECT_EQ(last->GetModuleID(), kind);
            EXPECT_EQ(last->GetRemoveFlag(), 1u);
        } else {
            EXPECT_EQ(report.GetEntryCount(), 0) << kind;
        }
    }
    // Guards the set of handled kinds as a whole: a handler that is added or dropped changes this
    // number even if the checks for each kind pass.
    EXPECT_EQ(handled, 84);
}

TEST_F(EffectTest, WorkedRemovals) {
    LoadModule(21, 50);
    GPMoveObject* u = AddUnit(true, 1, 1, 1000, 1000, 800);
    // Max HP is now 800 + 200 = 1000. The removal works from the unbuffed 800, so it takes back 50
    // percent, 400, and the abnormal part goes from 200 to -200.
    u->SetAbnormalMaxHP(200);
    u->SetHP(1000);
    GPPacket710 removal;
    removal.Reset();
    EXPECT_EQ(Manager().RunEffectModule(u, Data().FindSkillModule(1), &removal, 1, 0), 1);
    EXPECT_EQ(u->GetHP(), 1000); // left above the new max HP on purpose
    EXPECT_EQ(u->GetAbnormalMaxHP(), -200);
    ASSERT_EQ(removal.GetEntryCount(), 2);
    EXPECT_EQ(removal.GetEntry(0)->GetRemoveFlag(), 0u);
    // The second entry carries the unit's HP, still 1000, and the 400 taken back.
    EXPECT_EQ(removal.GetEntry(1)->GetValueA(), 1000u);
    EXPECT_EQ(removal.GetEntry(1)->GetValueB(), 400u);
}

// A stat effect's amount is value1 percent of the stat without its buffed parts (abnormal, passive and, for
// attack, the set part); the battle logic adds the module's amount at the start, and the removal, worked
// out again on the buffed unit, takes back exactly that.
TEST_F(EffectTest, StatEffectsEndWhereTheyStarted) {
    struct Case {
        int16_t kind;
        int attackType;
        int32_t whileOn; // attack for 23, 24, 53, 54; defence for 25, 55
    };
    // Attack 1750 = base 1000 + item 200 + abnormal 300 + set 150 + passive 100; defence 1600 = base 1000
    // + item 200 + abnormal 300 + passive 100. Both unbuffed at 1200: 30 percent is 359 in single precision.
    const Case cases[] = {
        {23, 1, 1750 + 359}, {24, 2, 1750 + 359}, {53, 1, 1750 - 359},
        {54, 2, 1750 - 359}, {25, 1, 1600 + 359}, {55, 1, 1600 - 359},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        LoadModule(c.kind, 30);
        GPMoveObject* s = AddUnit(false, 1, 1, 1000, 100, 1000);
        GPMoveObject* u = AddUnit(true, 1, 1, 0, 0, 1000);
        // The type has to suit the kind: physical for 23 and 53, magic for 24 and 54. On the wrong
        // type the module refuses, as kind 53 does on a magic target. The stats set below must
        // come after it.
        MakeAttackType(u, c.attackType);
        u->SetBaseAttack(1000);
        u->SetItemAttack(200);
        u->SetAbnormalAttack(300);
        u->SetAbnormalAttack2(150);
        u->SetPassiveAttack(100);
        u->SetBaseDefence(1000);
        u->SetItemDefence(200);
        u->SetAbnormalDefence(300);
        u->SetPassiveDefence(100);
        const bool ofAttack = c.kind != 25 && c.kind != 55;
        // Holds the unit's pointer and reads the stat anew on each call, so one expression serves
        // before, during and after the effect.
        auto stat = [u, ofAttack]() { return ofAttack ? u->GetAttack() : u->GetDefence(); };
        const int32_t before = stat();
        ASSERT_EQ(before, ofAttack ? 1750 : 1600);

        GPPacket600 passive;
        ASSERT_EQ(Run(s, u, &passive), 1);
        ASSERT_EQ(passive.GetEntryCount(), 1);
        const uint32_t amount = passive.GetEntry(0)->GetU32At26();
        // The amount has no sign. Kinds 23 to 25 add it and 53 to 55 subtract it, so the kind must
        // go with it when it is applied.
        EXPECT_EQ(amount, 359u);
        // Run only reports the amount; this call is what changes the unit. Without it the removal
        // would take back something never added.
        GCPacketParser::GetInstance().ApplyAbnormalEffect(u, c.kind, static_cast<int>(amount), 0, 0);
        EXPECT_EQ(stat(), c.whileOn);

        const GPMDBSkillAbnormalTemplateS* module = Data().FindSkillModule(1);
        GPPacket710 report;
        report.Reset();
        ASSERT_EQ(Manager().RunEffectModule(u, module, &report, 0, 0), 1);
        ASSERT_EQ(report.GetEntryCount(), 1);
        // The abnormal part has changed by 359 by now, but the amount is still worked out from
        // 1200. If the buffed stat were used, the removal would not cancel the start.
        EXPECT_EQ(report.GetEntry(0)->GetValueA(), 359u);
        EXPECT_EQ(stat(), c.whileOn);

        GPPacket710 removal;
        removal.Reset();
        ASSERT_EQ(Manager().RunEffectModule(u, module, &removal, 1, 0), 1);
        ASSERT_EQ(removal.GetEntryCount(), 1);
        EXPECT_EQ(removal.GetEntry(0)->GetValueA(), 359u);
        EXPECT_EQ(stat(), before);
        // Checking the total alone could hide an error between two parts that cancel, so the
        // abnormal and passive parts are compared too.
        EXPECT_EQ(ofAttack ? u->GetAbnormalAttack() : u->GetAbnormalDefence(), 300);
        EXPECT_EQ(ofAttack ? u->GetPassiveAttack() : u->GetPassiveDefence(), 100);
        TestSupport::ResetProcessState();
        SetUp();
    }
}

TEST_F(EffectTest, StateRemovalAndAFullRecord) {
    LoadModule(153, 0);
    GPPacket710 removal;
    GPMoveObject* v = AddUnit(true, 2, 1, 1000, 1000, 800);
    v->IncAbnormalCount(12);
    // The state is counted in its own slot, 12, and in groups. The removal has to lower the group
    // count as well, which is read for group 2.
    for (int g = 1; g <= 3; ++g) {
        v->IncAbnormalGroupCount(g);
    }
    removal.Reset();
    // Flag 0 reports the state and leaves its count at 1; the same call with flag 1 brings it to
    // 0.
    EXPECT_EQ(Manager().RunEffectModule(v, Data().FindSkillModule(1), &removal, 0, 0), 1);
    EXPECT_EQ(v->GetAbnormalCount(12), 1);
    EXPECT_EQ(Manager().RunEffectModule(v, Data().FindSkillModule(1), &removal, 1, 0), 1);
    EXPECT_EQ(v->GetAbnormalCount(12), 0);
    EXPECT_EQ(v->GetAbnormalGroupCount(2), 0);

    // A full record drops the entry, not the removal.
    v->IncAbnormalCount(12);
    // The packet already holds entries from the two runs above, and 99 more fill it. The next
    // removal must still return 1 and clear the count.
    for (int i = 0; i < 99; ++i) {
        removal.AddEntry(0, 0, 0, 0, 0, 0, 0);
    }
    EXPECT_EQ(Manager().RunEffectModule(v, Data().FindSkillModule(1), &removal, 1, 0), 1);
    EXPECT_EQ(v->GetAbnormalCount(12), 0);
}

// Application of lasting modules: chance rolls and stacking.
class ApplicationTest : public ModuleTest {};

// A level-gap chance: the module's chance 40 moved by the level gap times g, kept within 0..100.
struct GapChanceCase {
    int16_t mode;
    int16_t moduleClass; // active path only
    int16_t namedKind;   // triggered path only
    uint32_t playType;
    int16_t casterLevel, targetLevel;
    int chance;
};

// The rolls on both sides of a chance, within 0..99.
std::vector<int> RollsAround(int chance) {
    std::vector<int> rolls;
    for (int roll : {chance - 1, chance}) {
        if (roll >= 0 && roll <= 99) {
            rolls.push_back(roll);
        }
    }
    return rolls;
}

// Active path: harmful modules (class 3) in the arena, g = 3 for target modes 11 and 16, else 1.
TEST_F(ApplicationTest, ArenaChanceFollowsTheLevelGap) {
    // Ten levels below at g = 3 gives 40 - 30 = 10, and at g = 1 gives 30. A gap of 40 levels
    // gives 40 - 120 or 40 + 120, held at 0 and 100. The last two rows leave out one condition
    // each, the class and the arena, and keep the plain 40.
    const GapChanceCase cases[] = {
        {11, 3, 150, 11, 50, 60, 10},  {11, 3, 150, 11, 60, 50, 70}, {16, 3, 150, 11, 50, 60, 10},
        {17, 3, 150, 11, 50, 60, 30},  {2, 3, 150, 11, 50, 60, 30},  {11, 3, 150, 11, 20, 60, 0},
        {11, 3, 150, 11, 60, 20, 100}, {11, 0, 150, 11, 50, 60, 40}, {11, 3, 150, 0, 50, 60, 40},
    };
    for (const GapChanceCase& c : cases) {
        for (int roll : RollsAround(c.chance)) {
            SCOPED_TRACE(testing::Message()
                         << "mode " << c.mode << ", class " << c.moduleClass << ", play type " << c.playType
                         << ", levels " << c.casterLevel << "/" << c.targetLevel << ", roll " << roll);
            MasterDataWriter w;
            AddEffectRecord(w, 1, c.namedKind, 0);
            AddModuleRecord(w, 1, kModuleSkill, 1, c.moduleClass, 40, 2);
            AddSkillRecord(w, kModuleSkill, 1, 0, c.mode);
            AddHeroRecord(w, 1, kModuleSkill);
            ASSERT_TRUE(Load(w));
            Game::PlayModuleManager::GetInstance().SetCurrentPlayType(c.playType);
            GPMoveObject* s = AddUnit(true, 1, 1, 1000, 100, 1000);
            GPMoveObject* t = AddUnit(false, 1, 1, 0, 0, 1000);
            s->SetLevel(c.casterLevel);
            t->SetLevel(c.targetLevel);
            ScriptedDraws draws({roll});
            // The remaining slots are null, so the call has one target.
            GPMoveObject* targets[5] = {t};
            GPPacket600 passive;
            Manager().ApplySkillModules(user, game, s, targets, Data().FindSkillTemplate(kModuleSkill),
                                        nullptr, nullptr, &passive);
            EXPECT_EQ(passive.GetEntryCount(), roll < c.chance ? 1 : 0);
            // One draw is made even where the chance is 0 or 100, so the clamped cases do not
            // shift the random sequence.
            EXPECT_EQ(draws.Drawn(), 1);
            TestSupport::ResetProcessState();
            SetUp();
        }
    }
}

// Triggered path: named effects of kind 112 or 150..159 in the arena, g = 3 for target modes 11 and 16..19,
// else 1.
TEST_F(ApplicationTest, TriggeredArenaChanceFollowsTheLevelGap) {
    // Mode 17 takes the factor 3 here, so it gives 10, where the active path gives 30. Kind 159
    // tests the upper end of the range, and kind 22 lies outside it and keeps 40.
    const GapChanceCase cases[] = {
        {11, 0, 150, 11, 50, 60, 10},  {11, 0, 150, 11, 60, 50, 70}, {17, 0, 159, 11, 50, 60, 10},
        {19, 0, 150, 11, 50, 60, 10},  {2, 0, 150, 11, 50, 60, 30},  {11, 0, 150, 11, 20, 60, 0},
        {11, 0, 150, 11, 60, 20, 100}, {11, 0, 22, 11, 50, 60, 40},  {11, 0, 150, 0, 50, 60, 40},
    };
    for (const GapChanceCase& c : cases) {
        for (int roll : RollsAround(c.chance)) {
            SCOPED_TRACE(testing::Message()
                         << "mode " << c.mode << ", kind " << c.namedKind << ", play type " << c.playType
                         << ", levels " << c.casterLevel << "/" << c.targetLevel << ", roll " << roll);
            MasterDataWriter w;
            AddEffectRecord(w, 5, c.namedKind, 10);
            // This is the trigger effect on the module: its value1 of 5 is the id of the effect
            // record above, whose kind decides whether the level gap counts.
            AddEffectRecord(w, 1, 0, 5);
            AddModuleRecord(w, 1, kModuleSkill, 1, 0, 40, 0);
            AddSkillRecord(w, kModuleSkill, 1, 1, c.mode);
            AddHeroRecord(w, 1, kModuleSkill);
            ASSERT_TRUE(Load(w));
            Game::PlayModuleManager::GetInstance().SetCurrentPlayType(c.playType);
            GPMoveObject* s = AddUnit(true, 1, 1, 1000, 100, 1000);
            GPMoveObject* t = AddUnit(false, 1, 1, 0, 0, 1000);
            s->SetLevel(c.casterLevel);
            t->SetLevel(c.targetLevel);
            ScriptedDraws draws({roll});
            GPMoveObject* targets[5] = {t};
            GPPacket600 passive;
            Manager().ApplyTriggerEffect(user, game, s, targets, Data().FindSkillTemplate(kModuleSkill),
                                         &passive, 5, 999, kModuleSkill);
            EXPECT_EQ(passive.GetEntryCount(), roll < c.chance ? 1 : 0);
            EXPECT_EQ(draws.Drawn(), 1);
            TestSupport::ResetProcessState();
            SetUp();
        }
    }
}

TEST_F(ApplicationTest, Template4001NeverMisses) {
    MasterDataWriter w;
    AddEffectRecord(w, 1, 150, 0);
    // With a chance of 1, the scripted roll of 99 would miss. The entry therefore has to come from
    // the caster's template, and the empty draw count shows that the roll is skipped rather than
    // overruled.
    AddModuleRecord(w, 1, kModuleSkill, 1, 0, 1, 2);
    AddSkillRecord(w, kModuleSkill, 1, 0, 2);
    AddHeroRecord(w, 4001, kModuleSkill);
    ASSERT_TRUE(Load(w));
    GPMoveObject* s = AddUnit(true, 1, 4001, 1000, 100, 1000);
    GPMoveObject* t = AddUnit(false, 1, 1, 0, 0, 1000);
    ScriptedDraws draws({99});
    GPMoveObject* targets[5] = {t};
    GPPacket600 passive;
    Manager().ApplySkillModules(user, game, s, targets, Data().FindSkillTemplate(kModuleSkill), nullptr,
                                nullptr, &passive);
    EXPECT_EQ(passive.GetEntryCount(), 1);
    EXPECT_EQ(draws.Drawn(), 0);
}

TEST_F(ApplicationTest, StackingKeepsTheStrongerAndReportsTheUndo) {
    MasterDataWriter w;
    AddEffectRecord(w, 1, 22, 30); // in force
    AddEffectRecord(w, 2, 22, 20); // weaker
    AddEffectRecord(w, 3, 22, 40); // stronger
    AddModuleRecord(w, 1, 90, 1, 0, 100, 2);
    AddModuleRecord(w, 2, kModuleSkill, 2, 0, 100, 2);
    AddModuleRecord(w, 3, kModuleSkill + 1, 3, 0, 100, 2);
    AddSkillRecord(w, 90, 2, 0, 1);
    AddSkillRecord(w, kModuleSkill, 1, 0, 2);
    AddSkillRecord(w, kModuleSkill + 1, 1, 0, 2);
    AddHeroRecord(w, 1, kModuleSkill);
    ASSERT_TRUE(Load(w));
    PostedCount();
    GPMoveObject* s = AddUnit(true, 1, 1, 1000, 100, 1000);
    GPMoveObject* t = AddUnit(false, 1, 1, 0, 0, 1000);
    // The module is put in force by hand, so its bonus of 30 has to be added as well; the undo
    // below takes back exactly that.
    t->AddAbnormal(Data().FindSkillModule(1), 0);
    t->AddAbnormalDamageBonus(30);
    GPMoveObject* targets[5] = {t};
    ScriptedDraws draws({0, 0});
    GPPacket600 passive;
    Manager().ApplySkillModules(user, game, s, targets, Data().FindSkillTemplate(kModuleSkill), nullptr,
                                nullptr, &passive);
    // The weaker module, 20 against 30, leaves neither an entry nor a posted packet, although its
    // roll of 0 succeeds.
    EXPECT_EQ(passive.GetEntryCount(), 0);
    EXPECT_EQ(PostedCount(), 0);
    Manager().ApplySkillModules(user, game, s, targets, Data().FindSkillTemplate(kModuleSkill + 1), nullptr,
                                nullptr, &passive);
    EXPECT_EQ(passive.GetEntryCount(), 1);
    // The old 30 is gone, but the new 40 is not on the unit yet: this path writes it to the
    // passive packet and leaves adding it to whoever applies the entry.
    EXPECT_EQ(t->GetAbnormalDamageBonus(), 0);
    EXPECT_EQ(PostedCount(), 1); // one 710 with the undo: 22 + 22 bytes
    EXPECT_EQ(LastPostedSize(), 44);
}

TEST_F(ApplicationTest, TriggeredPathDrawsEachTargetsRollAfterThePreviousTargetsHit) {
    MasterDataWriter w;
    AddEffectRecord(w, 5, 1, 100); // a plain hit: three draws of its own
    AddEffectRecord(w, 1, 0, 5, 1, 0);
    AddModuleRecord(w, 1, kModuleSkill, 1, 0, 50, 0);
    AddSkillRecord(w, kModuleSkill, 1, 1, 3);
    AddHeroRecord(w, 1, kModuleSkill);
    ASSERT_TRUE(Load(w));
    GPMoveObject* s = AddUnit(true, 1, 1, 1000, 100, 1000);
    GPMoveObject* a = AddUnit(false, 1, 1, 0, 0, 1000);
    GPMoveObject* b = AddUnit(false, 2, 1, 0, 0, 1000);
    // Targets are handled in array order, which the draw script below relies on; the unused slots
    // are null.
    GPMoveObject* targets[5] = {a, b};
    const GPMDBSkillTemplate* skill = Data().FindSkillTemplate(kModuleSkill);
    {
        // a's roll 0 applies the hit (draws 0, 0, 0); b's roll is the next draw, 99, and misses.
        ScriptedDraws draws({0, 0, 0, 0, 99});
        GPPacket600 passive;
        Manager().ApplyTriggerEffect(user, game, s, targets, skill, &passive, 5, 999, kModuleSkill);
        EXPECT_EQ(draws.Drawn(), 5);
        ASSERT_EQ(passive.GetEntryCount(), 1);
        EXPECT_EQ(passive.GetEntry(0)->GetUID(), a->GetUID());
        // The applied effect's id is kept apart from the skill the unit runs.
        EXPECT_EQ(a->GetCurrentSkillID(), 0u);
    }
    {
        // Without the effect record nothing is rolled and nothing applied.
        ScriptedDraws draws({});
        GPPacket600 passive;
        Manager().ApplyTriggerEffect(user, game, s, targets, skill, &passive, 77, 999, kModuleSkill);
        EXPECT_EQ(draws.Drawn(), 0);
        EXPECT_EQ(passive.GetEntryCount(), 0);
    }
}

} // namespace
