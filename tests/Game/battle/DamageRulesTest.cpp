/*
 * Pins down the numbers that one skill hit produces: damage, result code, drain, reflection,
 * pending HP and death. The table tests pass rows of DamageCase to CheckCase, which loads a
 * one-effect skill with LoadSkill, adds an attacker and a target, lets the row's setup change
 * them, scripts the random draws and runs the hit through Resolve. The other tests call Resolve or
 * the skill manager directly for hit shares, deaths, limits and a null target. Rows share a single
 * test body, so process state and fixture are rebuilt between them, and master data is loaded
 * again for every row.
 */
#include "tests/Game/battle/BattleFixture.h"

#include "Game/plays/PlayModuleManager.h"
#include "Game/protocol/battle/GPPacket600.h"
#include "Game/protocol/battle/GPPacket610.h"

#include <functional>

namespace {

using namespace BattleTesting;

constexpr uint32_t kHero = 1001;
constexpr uint32_t kSkill = 10;

// Gives an attacker its attack type (1 physical, 2 magic) through the level formula, keeping attack 1000 and
// HP 1000.
void MakeAttacker(GPMoveObject* a, int type) {
    // The level formula runs first because the setters below overwrite the attack and HP it works
    // out. In the other order a case could not rely on the round 1000 its expected numbers are
    // built on.
    a->CalculateLevelStats(1, 1, type == 1 ? 1 : 0, type == 2 ? 1 : 0, 0, 0, 0.0f, 0.0f, 0.0f, 1.0f);
    a->SetBaseAttack(1000);
    a->SetBaseMaxHP(1000);
    a->SetHP(1000);
}

// One row of a table test: the skill to load, the two units' stats, an optional change to the
// battle, the scripted draws and the results expected. Rows are filled by position, so a new field
// in the middle shifts every table below.
struct DamageCase {
    const char* name;
    int16_t kind;
    // A percentage of attack for the kinds that use the formula, but the damage itself for kind
    // 14: 500 there deals 500 whatever the attack and defence are.
    uint32_t value1;
    // Target mode of the skill record. It matters to the hit as well as to target selection: the
    // area immunity and area reductions are tested with mode 15, the intelligence bonus with mode
    // 12.
    int16_t mode;
    int32_t attack, defence;
    // May be null. Runs after both units exist and before the draws are scripted, so it can change
    // either unit, the game or the play type.
    std::function<void(GPMoveObject* a, GPMoveObject* t, GCGame* game)> setup;
    // Taken in a fixed order: critical roll, block roll, then the intelligence factor. A roll
    // succeeds when it is below the chance, so 9 passes a chance of 10 and 99 fails it.
    std::vector<int> draws;
    uint32_t damage;    // D as recorded
    uint32_t code;      // hit result code
    uint32_t extraCode; // 114 drain, 100 reflection
    // The amount healed by drain or thrown back by reflection. It can be 0 while extraCode is set,
    // as when a shield absorbs the reflected part.
    uint32_t extraValue;
    int32_t attackerPending; // after the hit
};

class DamageRulesTest : public BattleTest {
protected:
    // Builds the smallest chain of records a hit needs: effect 1 is used by module 1, which
    // belongs to skill kSkill, which the hero owns. Resolve looks up the same IDs, so they must
    // stay in step. The last list of the hit data gives the shares of the two hits, 30 and 70,
    // which matter just to the tests that pass hit data to Resolve.
    void LoadSkill(int16_t kind, uint32_t value1, int16_t mode) {
        MasterDataWriter w;
        AddEffectRecord(w, 1, kind, value1);
        AddModuleRecord(w, 1, kSkill, 1);
        AddSkillRecord(w, kSkill, 1, 0, mode);
        AddHeroRecord(w, kHero, kSkill);
        AddHitData(w, kHero, 1, {10, 20}, {30, 70});
        ASSERT_TRUE(Load(w));
    }
    // Runs module 1 of the loaded skill against one target and returns the manager's result: 1 for
    // a resolved hit, 0 when the target is null. Without hit data the tests read the outcome from
    // passive; with hit data they read it from skillResult, split by hit. LoadSkill, or an equal
    // set of records, must come first because the skill and module are looked up here.
    int Resolve(GPMoveObject* a, GPMoveObject* t, GPPacket600* passive, GPPacket610* skillResult = nullptr,
                const GPMDBSkillHitData* hits = nullptr) {
        const GPMDBSkillTemplate* skill = Data().FindSkillTemplate(kSkill);
        const GPMDBSkillAbnormalTemplateS* module = Data().FindSkillModule(1);
        return Manager().RunModule(user, game, a, t, skill, module, hits, skillResult, passive,
                                   GCSkillManager::GetEffectiveEffect(module), 1);
    }
    // Resolves one worked case on a fresh attacker and target.
    void CheckCase(const DamageCase& c) {
        SCOPED_TRACE(c.name);
        LoadSkill(c.kind, c.value1, c.mode);
        // Set before the row's setup so that a row can override it. The kinds that split damage
        // divide by this count, and the row that leaves it at 0 expects a damage of 1.
        game->SetSkillTargetCount(0);
        GPMoveObject* a = AddUnit(false, 1, kHero, c.attack, 0, 1000);
        // The target's attack is 0 here. Reflection is capped at that attack, so the reflection
        // rows must raise it in their setup to send anything back.
        GPMoveObject* t = AddUnit(true, 1, kHero, 0, c.defence, 5000);
        if (c.setup) {
            c.setup(a, t, game);
        }
        // Created after the setup, right before the hit, so that the count checked at the end
        // belongs to the hit alone.
        ScriptedDraws draws(c.draws);
        GPPacket600 passive;
        ASSERT_EQ(Resolve(a, t, &passive), 1);
        ASSERT_EQ(passive.GetEntryCount(), 1);
        const GPPacketDataSkillEffect* e = passive.GetEntry(0);
        EXPECT_EQ(e->GetAmount(), c.damage);
        // The entry kind carries the hit result code (1 normal, 2 critical, 3 blocked for the
        // plain kinds), while GetCode is 1 in every row.
        EXPECT_EQ(e->GetEntryKind(), c.code);
        EXPECT_EQ(e->GetCode(), 1u);
        EXPECT_EQ(e->GetU32At26(), c.extraCode);
        EXPECT_EQ(e->GetU32At30(), c.extraValue);
        // The snapshot is the pending HP, which the hit changes at once; a drain raises it above
        // the starting 1000 and a reflection lowers it.
        EXPECT_EQ(a->GetHPSnapshot(), c.attackerPending);
        // Both sides are widened to a signed 64-bit type: with the unsigned damage, a value above
        // 5000 would otherwise wrap round instead of going negative.
        EXPECT_EQ(static_cast<int64_t>(t->GetHPSnapshot()), 5000 - static_cast<int64_t>(c.damage));
        EXPECT_EQ(a->GetDamageValue(), c.damage);
        // Three draws are used even when the outcome is forced, as for fixed damage, a guard or an
        // invulnerable target. A skipped draw would shift the random sequence for everything after
        // it.
        EXPECT_EQ(draws.Drawn(), 3);
    }
};

// Most rows start from 1000 x 100 x 1.2 / (100 + 100) = 600 and change one thing. A critical makes
// it 900, a block 300, and the minimum is 5 percent of 1000, or 50, where the formula alone would
// give about 1 against a defence of 100000.
TEST_F(DamageRulesTest, WorkedNumbers) {
    const std::vector<int> none = {99, 99, 99};
    const DamageCase cases[] = {
        {"base formula", 1, 100, 2, 1000, 100, nullptr, none, 600, 1, 0, 0, 1000},
        {"half defence", 5, 100, 2, 1000, 100, nullptr, none, 800, 1, 0, 0, 1000},
        {"minimum of 5 percent of base attack", 1, 100, 2, 1000, 100000, nullptr, none, 50, 1, 0, 0, 1000},
        {"always critical deals 150 percent", 3, 100, 2, 1000, 100, nullptr, none, 900, 2, 0, 0, 1000},
        {"rolled critical",
         1,
         100,
         2,
         1000,
         100,
         [](GPMoveObject* a, GPMoveObject*, GCGame*) { a->SetBaseCritical(10); },
         {9, 99, 99},
         900,
         2,
         0,
         0,
         1000},
        {"rolled critical cancelled by a block roll",
         1,
         100,
         2,
         1000,
         100,
         [](GPMoveObject* a, GPMoveObject* t, GCGame*) {
             // Both rolls draw 9 against a chance of 10 and succeed, and they cancel out: the
             // result is the plain 600 with code 1, not 450 or a blocked code.
             a->SetBaseCritical(10);
             t->SetBaseBlock(10);
         },
         {9, 9, 99},
         600,
         1,
         0,
         0,
         1000},
        {"block roll halves",
         1,
         100,
         2,
         1000,
         100,
         [](GPMoveObject*, GPMoveObject* t, GCGame*) { t->SetBaseBlock(10); },
         {99, 9, 99},
         300,
         3,
         0,
         0,
         1000},
        {"guard blocks every hit", 1, 100, 2, 1000, 100,
         [](GPMoveObject*, GPMoveObject* t, GCGame*) { t->IncImmunityCount(19); }, none, 300, 3, 0, 0, 1000},
        {"guard turns a forced critical into a normal hit", 3, 100, 2, 1000, 100,
         [](GPMoveObject*, GPMoveObject* t, GCGame*) { t->IncImmunityCount(19); }, none, 600, 1, 0, 0, 1000},
        {"unblockable under guard", 4, 100, 2, 1000, 100,
         [](GPMoveObject*, GPMoveObject* t, GCGame*) { t->IncImmunityCount(19); }, none, 600, 1, 0, 0, 1000},
        {"split among three", 10, 100, 2, 1000, 100,
         [](GPMoveObject*, GPMoveObject*, GCGame* g) { g->SetSkillTargetCount(3); }, none, 200, 1, 0, 0,
         1000},
        {"split among none leaves 1", 10, 100, 2, 1000, 100, nullptr, none, 1, 1, 0, 0, 1000},
        {"class 1 code family", 8, 100, 2, 1000, 100, nullptr, none, 600, 6, 0, 0, 1000},
        {"class 2 critical", 1010, 100, 2, 1000, 100, nullptr, none, 900, 10, 0, 0, 1000},
        {"fixed damage ignores reduction", 14, 500, 2, 1000, 100,
         [](GPMoveObject*, GPMoveObject* t, GCGame*) {
             // A 50 percent reduction would leave 250 of the 500 if it applied to this kind.
             t->IncAbnormalCount(6);
             t->SetDamageReduction(50);
         },
         none, 500, 1, 0, 0, 1000},
        {"reduction of any hit", 1, 100, 2, 1000, 100,
         [](GPMoveObject*, GPMoveObject* t, GCGame*) {
             t->IncAbnormalCount(6);
             t->SetDamageReduction(50);
         },
         none, 300, 1, 0, 0, 1000},
        {"piercing ignores reduction", 7, 100, 2, 1000, 100,
         [](GPMoveObject*, GPMoveObject* t, GCGame*) {
             // The target holds both the reduction and the any-hit immunity, which on kind 1 give
             // 300 and 0. Kind 7 passes both and keeps its 600.
             t->IncAbnormalCount(6);
             t->SetDamageReduction(50);
             t->IncImmunityCount(3);
         },
         none, 600, 1, 0, 0, 1000},
        {"piercing does not pass invulnerability", 7, 100, 2, 1000, 100,
         [](GPMoveObject*, GPMoveObject* t, GCGame*) { t->IncAbnormalCount(31); }, none, 0, 1, 0, 0, 1000},
        {"immunity to any hit", 1, 100, 2, 1000, 100,
         [](GPMoveObject*, GPMoveObject* t, GCGame*) { t->IncImmunityCount(3); }, none, 0, 1, 0, 0, 1000},
        {"area mode immunity", 1, 100, 15, 1000, 100,
         [](GPMoveObject*, GPMoveObject* t, GCGame*) { t->IncImmunityCount(16); }, none, 0, 1, 0, 0, 1000},
        {"area reduction 20 plus 50", 1, 100, 15, 1000, 100,
         [](GPMoveObject*, GPMoveObject* t, GCGame*) {
             // The two percentages are added, not applied in turn: 20 + 50 = 70 leaves 180 of 600,
             // while one after the other would leave 240. Kind 20 needs no value, its 50 is fixed.
             t->IncAbnormalCount(23);
             t->SetAbnormalKind23Value(20);
             t->IncAbnormalCount(20);
         },
         none, 180, 1, 0, 0, 1000},
        {"intelligence bonus factor just below 0.3",
         1,
         100,
         12,
         1000,
         100,
         [](GPMoveObject* a, GPMoveObject*, GCGame*) { a->SetBaseIntelligence(100); },
         {99, 99, 0},
         779,
         1,
         0,
         0,
         1000},
        {"drain 20 percent of 1000 heals 199", 14, 1000, 2, 1000, 100,
         [](GPMoveObject* a, GPMoveObject*, GCGame*) {
             // 20 percent of 1000 comes out just under 200 in single precision and is truncated to
             // 199, so the attacker ends at 1000 + 199.
             a->IncAbnormalCount(8);
             a->SetAbnormalKind8Value(20);
         },
         none, 1000, 1, 114, 199, 1199},
        {"reflection 30 percent capped at the target's attack", 1, 100, 2, 1000, 20,
         [](GPMoveObject*, GPMoveObject* t, GCGame*) {
             // Defence 20 gives 120000 / 120 = 1000. Thirty percent is 300, capped at the target's
             // attack of 200. That 200 is taken off the target's damage, leaving 800, and off the
             // attacker's pending HP, also leaving 800.
             t->IncAbnormalCount(3);
             t->SetAbnormalKind3Value(30);
             t->SetBaseAttack(200);
         },
         none, 800, 1, 100, 200, 800},
        {"reflection absorbed by the attacker's shield", 1, 100, 2, 1000, 20,
         [](GPMoveObject* a, GPMoveObject* t, GCGame*) {
             t->IncAbnormalCount(3);
             t->SetAbnormalKind3Value(30);
             t->SetBaseAttack(200);
             // With count 31 on the attacker nothing is thrown back: the extra code stays 100 with
             // a value of 0, and the target takes the full 1000.
             a->IncAbnormalCount(31);
         },
         none, 1000, 1, 100, 0, 1000},
    };
    for (const DamageCase& c : cases) {
        CheckCase(c);
        // The framework calls SetUp once per test, not once per row. Without these two calls the
        // units, counts and master data of one row would carry over into the next.
        TestSupport::ResetProcessState();
        SetUp();
    }
}

// Stats with parts, scaled stats and the reduction kinds. Attack 1600 = 1000 + abnormal 300 + set 100 +
// passive 200: the minimum is 5 percent of the 1100 without the abnormal and passive parts. Defence 50 = 1000
// - abnormal 900 - passive 50 is raised to 20 percent of the 1000: 120000 / 300. Attack 1000 scaled to 50
// percent and defence 100 to 80 percent (79 in single precision): 60000 / 179.
TEST_F(DamageRulesTest, StatPartsScalingAndReductionKinds) {
    const std::vector<int> none = {99, 99, 99};
    const DamageCase cases[] = {
        {"minimum from the unbuffed attack", 1, 100, 2, 1000, 100000,
         [](GPMoveObject* a, GPMoveObject*, GCGame*) {
             a->SetAbnormalAttack(300);
             // This is the set part, the one addition that counts towards the minimum: 5 percent
             // of 1000 + 100 is 55, where the full 1600 would give 80.
             a->SetAbnormalAttack2(100);
             a->SetPassiveAttack(200);
         },
         none, 55, 1, 0, 0, 1000},
        {"defence floor from the unbuffed defence", 1, 100, 2, 1000, 1000,
         [](GPMoveObject*, GPMoveObject* t, GCGame*) {
             t->SetAbnormalDefence(-900);
             t->SetPassiveDefence(-50);
         },
         none, 400, 1, 0, 0, 1000},
        {"scaled attack and defence", 1, 100, 2, 1000, 100,
         [](GPMoveObject* a, GPMoveObject* t, GCGame*) {
             a->SetStatScaleEnabled(1);
             a->SetStatScalePercent(50);
             t->SetStatScaleEnabled(1);
             t->SetStatScalePercent(80);
         },
         none, 335, 1, 0, 0, 1000},
        {"any-hit reduction before the physical one", 1, 100, 2, 1000, 100,
         [](GPMoveObject* a, GPMoveObject* t, GCGame*) {
             MakeAttacker(a, 1);
             // One reduction applies, and the any-hit kind is chosen first, so the physical 90 is
             // ignored. The 30 percent of 600 truncates to 179 rather than 180, which leaves 421.
             t->IncAbnormalCount(6);
             t->SetDamageReduction(30);
             t->IncAbnormalCount(4);
             t->SetPhysicalDamageReduction(90);
         },
         none, 421, 1, 0, 0, 1000},
        {"physical reduction of a physical hit", 1, 100, 2, 1000, 100,
         [](GPMoveObject* a, GPMoveObject* t, GCGame*) {
             MakeAttacker(a, 1);
             t->IncAbnormalCount(4);
             t->SetPhysicalDamageReduction(50);
             // The magic reduction is a decoy: if it were used for a physical hit, 60 would be
             // left instead of 300.
             t->IncAbnormalCount(5);
             t->SetMagicDamageReduction(90);
         },
         none, 300, 1, 0, 0, 1000},
        {"magic reduction of a magic hit", 1, 100, 2, 1000, 100,
         [](GPMoveObject* a, GPMoveObject* t, GCGame*) {
             MakeAttacker(a, 2);
             t->IncAbnormalCount(4);
             t->SetPhysicalDamageReduction(90);
             t->IncAbnormalCount(5);
             t->SetMagicDamageReduction(50);
         },
         none, 300, 1, 0, 0, 1000},
    };
    for (const DamageCase& c : cases) {
        CheckCase(c);
        TestSupport::ResetProcessState();
        SetUp();
    }
}

// A hit in the given play type.
std::function<void(GPMoveObject*, GPMoveObject*, GCGame*)> HitInPlay(uint32_t playType) {
    // The play type is captured by value because the returned function runs later, inside
    // CheckCase, when this call has long returned.
    return [playType](GPMoveObject*, GPMoveObject*, GCGame*) {
        Game::PlayModuleManager::GetInstance().SetCurrentPlayType(playType);
    };
}

// A hit in the given play type by an attacker with an extra damage bonus of 10, at the levels and with the
// level flags given.
std::function<void(GPMoveObject*, GPMoveObject*, GCGame*)>
HitLevelGap(uint32_t playType, int16_t attackerLevel, int16_t targetLevel, uint8_t attackerFlag,
            uint8_t targetFlag) {
    // The attacker gets the first level flag and the target the second. The higher-level side is
    // the one whose flag decides: at 20 against 10 it is the attacker's, giving 10 + 2 x 10 = 30
    // percent; at 10 against 20 it is the target's, giving 10 - 20 = -10 percent.
    return [=](GPMoveObject* a, GPMoveObject* t, GCGame*) {
        Game::PlayModuleManager::GetInstance().SetCurrentPlayType(playType);
        a->AddExtraDamageBonus(10);
        a->SetLevel(attackerLevel);
        t->SetLevel(targetLevel);
        a->SetLevelFlag1(attackerFlag);
        t->SetLevelFlag2(targetFlag);
    };
}

// The arena (play type 11) takes six tenths of the target's defence; other plays take all of it.
TEST_F(DamageRulesTest, TheArenaTakesSixTenthsOfTheDefence) {
    const std::vector<int> none = {99, 99, 99};
    // Attack 1000, value1 100, defence 100: 120000 / (defence + 100), or / (defence x 0.5 + 100) for kind 5.
    const DamageCase cases[] = {
        {"play type 0", 1, 100, 2, 1000, 100, HitInPlay(0), none, 600, 1, 0, 0, 1000},
        {"play type 4", 1, 100, 2, 1000, 100, HitInPlay(4), none, 600, 1, 0, 0, 1000},
        {"arena", 1, 100, 2, 1000, 100, HitInPlay(11), none, 750, 1, 0, 0, 1000}, // 120000 / 160
        {"half defence, play type 0", 5, 100, 2, 1000, 100, HitInPlay(0), none, 800, 1, 0, 0, 1000},
        {"half defence, arena", 5, 100, 2, 1000, 100, HitInPlay(11), none, 923, 1, 0, 0,
         1000}, // 120000 / 130
    };
    for (const DamageCase& c : cases) {
        CheckCase(c);
        TestSupport::ResetProcessState();
        SetUp();
    }
}

// In the arena a level gap moves the damage bonus by two points a level, for the side whose flag is set;
// outside the arena it does not count.
TEST_F(DamageRulesTest, TheArenaLevelGapMovesTheDamageBonus) {
    const std::vector<int> none = {99, 99, 99};
    // Extra damage bonus 10 on 750 in the arena, on 600 elsewhere; a percent p adds trunc(d x p x 0.01)
    // in single precision, just below the exact percent.
    const DamageCase cases[] = {
        {"ten levels above with the attack flag", 1, 100, 2, 1000, 100, HitLevelGap(11, 20, 10, 1, 0), none,
         974, 1, 0, 0, 1000}, // 30 percent
        {"ten levels above without the flag", 1, 100, 2, 1000, 100, HitLevelGap(11, 20, 10, 0, 1), none, 824,
         1, 0, 0, 1000}, // 10 percent
        {"ten levels below with the defence flag", 1, 100, 2, 1000, 100, HitLevelGap(11, 10, 20, 1, 1), none,
         676, 1, 0, 0, 1000}, // -10 percent
        {"ten levels below without the flag", 1, 100, 2, 1000, 100, HitLevelGap(11, 10, 20, 1, 0), none, 824,
         1, 0, 0, 1000}, // 10 percent
        {"outside the arena", 1, 100, 2, 1000, 100, HitLevelGap(0, 20, 10, 1, 0), none, 659, 1, 0, 0,
         1000}, // 10 percent of 600
    };
    for (const DamageCase& c : cases) {
        CheckCase(c);
        TestSupport::ResetProcessState();
        SetUp();
    }
}

// Fixed damage of 7 is split 30 to 70: 2.1 and 4.9 are truncated to 2 and 4, and the lost point is
// not given to a later hit. The first index of GetEntry is the hit, the second the target, and the
// entry index moves to 1 once the target is done. The third hit has no share and stays 0.
TEST_F(DamageRulesTest, HitSharesAndIndexAdvance) {
    LoadSkill(14, 7, 2);
    GPMoveObject* a = AddUnit(false, 1, kHero, 1000, 0, 1000);
    GPMoveObject* t = AddUnit(true, 1, kHero, 0, 100, 5000);
    ScriptedDraws draws({99, 99, 99});
    GPPacket610 record;
    ASSERT_EQ(Resolve(a, t, nullptr, &record, Data().FindSkillHitData(kHero, 1)), 1);
    EXPECT_EQ(record.GetEntryIndex(), 1);
    ASSERT_NE(record.GetEntry(0, 0), nullptr);
    EXPECT_EQ(record.GetEntry(0, 0)->GetAmount(), 2u);
    EXPECT_EQ(record.GetEntry(1, 0)->GetAmount(), 4u);
    EXPECT_EQ(record.GetEntry(2, 0)->GetAmount(), 0u);
}

TEST_F(DamageRulesTest, NegativeRatioIsReportedAndCountsAsZero) {
    MasterDataWriter w;
    AddEffectRecord(w, 1, 14, 100);
    AddModuleRecord(w, 1, kSkill, 1);
    AddSkillRecord(w, kSkill, 1, 0, 2);
    AddHeroRecord(w, kHero, kSkill);
    // The negative share is treated as 0, yet its hit still reports 1. The second hit gets the
    // whole 100, since its 70 is then the entire sum of the shares.
    AddHitData(w, kHero, 1, {10, 20}, {-30, 70});
    ASSERT_TRUE(Load(w));
    GPMoveObject* a = AddUnit(false, 1, kHero, 1000, 0, 1000);
    GPMoveObject* t = AddUnit(true, 1, kHero, 0, 100, 5000);
    GPPacket610 record;
    // Capturing starts right before the hit so that the comparison sees the hit's own output; the
    // expected text includes the space before the line break.
    testing::internal::CaptureStdout();
    ASSERT_EQ(Resolve(a, t, nullptr, &record, Data().FindSkillHitData(kHero, 1)), 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "GCSkillManager::ProcessModuleDamageCommon() DamageRatio Error. \n");
    EXPECT_EQ(record.GetEntry(0, 0)->GetAmount(), 1u);
    EXPECT_EQ(record.GetEntry(1, 0)->GetAmount(), 100u);
}

TEST_F(DamageRulesTest, DeathsAreDecidedOncePerUnit) {
    LoadSkill(1, 100, 2);
    GPMoveObject* a = AddUnit(true, 1, kHero, 1000, 0, 1000);
    // 500 HP against a hit of 600, so the pending HP stops at 0 instead of going below it.
    GPMoveObject* t = AddUnit(false, 1, kHero, 0, 100, 500);
    // Six values because the target is hit twice, with three draws a hit.
    ScriptedDraws draws({99, 99, 99, 99, 99, 99});
    GPPacket600 passive;
    ASSERT_EQ(Resolve(a, t, &passive), 1);
    EXPECT_EQ(t->IsDead(), 1);
    EXPECT_EQ(t->GetBattleFlag1(), 1);
    EXPECT_EQ(t->GetHPSnapshot(), 0);
    EXPECT_EQ(passive.GetEntry(0)->GetDiedFlag(), 1u);
    // Report word 15 goes up with the death of this enemy unit, so it serves here as the count of
    // death sequences.
    EXPECT_EQ(game->GetReportWord(15), 1u);
    // Already at pending HP 0: marked again, but no second death sequence.
    ASSERT_EQ(Resolve(a, t, &passive), 1);
    EXPECT_EQ(game->GetReportWord(15), 1u);
}

TEST_F(DamageRulesTest, GuardsAgainstDeath) {
    LoadSkill(1, 100, 2);
    GPMoveObject* a = AddUnit(true, 1, kHero, 1000, 0, 1000);
    GPMoveObject* t = AddUnit(false, 1, kHero, 0, 100, 500);
    // A single charge of kind 29 keeps the unit from being marked dead by a lethal hit. The
    // pending HP still falls to 0, so HP 0 alone does not mean death.
    t->IncAbnormalCount(29);
    t->SetAbnormalKind29Charges(1);
    ScriptedDraws draws({99, 99, 99});
    GPPacket600 passive;
    ASSERT_EQ(Resolve(a, t, &passive), 1);
    EXPECT_EQ(t->IsDead(), 0);
    EXPECT_EQ(t->GetHPSnapshot(), 0);
    EXPECT_EQ(game->GetReportWord(15), 0u);
}

TEST_F(DamageRulesTest, SharedLimits) {
    GPMoveObject unit;
    // A fifth of the defence, truncated towards zero on both sides: 7 gives 1 and -7 gives -1, not
    // -2.
    const struct { int32_t defence, reduction; } defences[] = {{100, 20}, {-7, -1}, {0, 0}, {7, 1}};
    for (const auto& d : defences) {
        EXPECT_EQ(Manager().GetDefenceReduction(d.defence, &unit), d.reduction) << d.defence;
    }
    // The bonus is limited to 80 in either direction and is changed in place, which is why each
    // input is copied to v first.
    const struct { int32_t in, out; } percents[] = {{100, 80}, {80, 80}, {-100, -80}, {-40, -40}, {5, 5}};
    for (const auto& p : percents) {
        int32_t v = p.in;
        Manager().ClampBonusPercent(v, &unit);
        EXPECT_EQ(v, p.out) << p.in;
    }
}

TEST_F(DamageRulesTest, MissingPiecesChangeNothing) {
    LoadSkill(1, 100, 2);
    GPMoveObject* a = AddUnit(true, 1, kHero, 1000, 0, 1000);
    // An empty script: a null target must be turned away before the first roll, leaving both the
    // packet and the random sequence untouched.
    ScriptedDraws draws({});
    GPPacket600 passive;
    EXPECT_EQ(Resolve(a, nullptr, &passive), 0);
    EXPECT_EQ(passive.GetEntryCount(), 0);
    EXPECT_EQ(draws.Drawn(), 0);
}

} // namespace
