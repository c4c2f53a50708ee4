// The battle computed from scripted and seeded draws: targeting, abnormal effects, the turn action with its
// normal attack, the tick, team stats and substitutes, read back from the packets posted into the parser.
#include "tests/Game/battle/BattleFixture.h"

#include "Game/battle/BattleUnitFields.h"
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCHeroPool.h"
#include "Game/data/records/GPItem.h"
#include "Game/data/records/GPDeck.h"
#include "Game/data/rules/GPGameRule.h"
#include "Game/data/units/GCUnitObject.h"
#include "Game/data/units/GCUnitObjectPool.h"
#include "Game/handlers/BattleStateFields.h"
#include "Game/manager/GameManager.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/plays/tutorial/Tutorial.h"
#include "Game/social/SiegeInfo.h"
#include "Game/protocol/battle/GPPacketDataSkillEffect.h"

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace BattleTesting;

// The numbers are free choices, but records and tests must agree on them: SetUp writes hero,
// skill, module and item records under these ids, and the tests look them up again. The guard and
// barrier modules use their own number as module id, effect id and effect kind alike.
constexpr uint32_t kPlainHero = 1001;
constexpr uint32_t kDoubleHitHero = 1002;
constexpr uint32_t kGuardModule = 220;
constexpr uint32_t kAttackSkill = 10;
constexpr uint32_t kAreaHeal = 20;
constexpr uint32_t kSelfHeal = 21;
constexpr uint32_t kHeal = 22;
constexpr uint32_t kBarrierModule = 469;
constexpr uint32_t kHitBarrierModule = 471;
constexpr uint32_t kSelfBuff = 60;
constexpr uint32_t kSelfBuffModule = 601;
constexpr uint32_t kOtherSkillsBuffModule = 602;
constexpr uint32_t kSelfBuffLinkModule = 603;
constexpr uint32_t kCharmItem = 8001;
constexpr uint32_t kCharmSkill = 80;
constexpr uint32_t kReviveSkill = 64;

// Reads by memcpy because packet fields sit at offsets such as 45 or 50, which are not aligned for
// a direct 4-byte load. The offset plus 4 must lie inside the packet, so tests reading far into a
// record assert its size first.
uint32_t U32At(const std::vector<uint8_t>& p, size_t at) {
    uint32_t v = 0;
    std::memcpy(&v, p.data() + at, 4);
    return v;
}
uint64_t U64At(const std::vector<uint8_t>& p, size_t at) {
    uint64_t v = 0;
    std::memcpy(&v, p.data() + at, 8);
    return v;
}
// A packet starts with its length in bytes 0 and 1 and its id in bytes 2 and 3, low byte first.
// For the bytes 204 and 1 this gives 204 + 256 = 460.
uint16_t IdOf(const std::vector<uint8_t>& p) {
    return static_cast<uint16_t>(p[2] | (p[3] << 8));
}

class BattleComputationTest : public BattleTest {
protected:
    // Records go into one writer and become visible to the lookups through the single Load near
    // the end, so a new record must be added before that call. A fatal failure in here makes gtest
    // skip the test body.
    void SetUp() override {
        BattleTest::SetUp();
        // Among these ids are the ones the tests look for in the posted records: 500 and 520 for
        // normal attacks, 570 for a held turn and 730 for a fall.
        for (int id : {430, 500, 520, 570, 730, 750}) {
            GCPacketParser::GetInstance().RegisterHandler(id, &KeepPostedBattleRecord);
        }
        MasterDataWriter w;
        MasterData::AddHero(w, kPlainHero);
        // The value 5 at 243 is what sets this hero apart from kPlainHero. Its critical is posted
        // as a 520 with two halves instead of a single 500.
        MasterData::AddHero(w, kDoubleHitHero).I16(243, 5);
        AddEffectRecord(w, kGuardModule, 220, 0);
        AddModuleRecord(w, kGuardModule, 900, kGuardModule);
        // The substitutes that a group-156 summoner of grade 4 draws from. The summon tests expect
        // 9507 to 9510 out of this range.
        for (uint32_t id = 9507; id <= 9518; ++id) {
            MasterData::AddHero(w, id);
        }
        // Group 156 marks a hero that calls substitutes, and 4 is its grade. Hero 1157 below has
        // the same group with grade 3 and therefore gets its substitutes another way.
        MasterData::AddHero(w, 1156, 156, 4);
        // Two transform pairs, each template the other's transform target: into group 53, and into group 0.
        MasterData::AddHero(w, 1053, 53).U32(253, 1054);
        MasterData::AddHero(w, 1054).U32(253, 1053);
        MasterData::AddHero(w, 1055).U32(253, 1056);
        MasterData::AddHero(w, 1056).U32(253, 1055);
        // A substitute-group hero of grade 3, whose substitutes are its transform target.
        MasterData::AddHero(w, 1157, 156, 3).U32(253, kPlainHero);
        // Heroes whose first skill revives them when they fall (a triggered module of kind 2 whose linked
        // record names the revive effect): once per battle (1062) or every time (1063); and a revive skill of
        // AI category 6 on the caster itself.
        AddEffectRecord(w, 622, 202, 50);
        // The value 622 names the revive effect above, and the last argument decides about
        // repeats: 0 here for once a battle, 1 in record 631 for every time. Otherwise the two
        // chains for heroes 1062 and 1063 are built alike.
        AddEffectRecord(w, 621, 0, 622, 0);
        AddModuleRecord(w, 621, 62, 621, 2);
        MasterData::AddSkill(w, 62);
        AddHeroRecord(w, 1062, 62);
        AddEffectRecord(w, 631, 0, 622, 1);
        AddModuleRecord(w, 631, 63, 631, 2);
        MasterData::AddSkill(w, 63);
        AddHeroRecord(w, 1063, 63);
        // In a skill record the field at 84 is the AI category, 88 the target kind and 91 the
        // cooldown in seconds. This skill has category 6, target kind 1 and 10 s.
        MasterData::AddSkill(w, kReviveSkill).I16(84, 6).I16(88, 1).U32(91, 10);
        // Hit data is filed by hero template and skill, so these skills are prepared for casters
        // of kPlainHero. A test that casts them with another template needs its own entry.
        AddHitData(w, kPlainHero, static_cast<int32_t>(kReviveSkill), {10}, {100});
        // An item whose skill sets the critical item option to 33.
        MasterData::AddItem(w, kCharmItem).U32(111, kCharmSkill);
        MasterData::AddSkill(w, kCharmSkill);
        AddEffectRecord(w, 801, 27, 33);
        AddModuleRecord(w, 801, kCharmSkill, 801);
        // An attack skill on one target: AI category 1, target kind 11, a 20 s cooldown.
        AddEffectRecord(w, 1, 1, 100);
        AddModuleRecord(w, 1, kAttackSkill, 1);
        MasterData::AddSkill(w, kAttackSkill).I16(84, 1).I16(88, 11).U32(91, 20);
        AddHitData(w, kPlainHero, kAttackSkill, {10}, {100});
        // Heals of AI category 7: on the whole side (target kind 3), on the caster (1), on the weakest (2).
        for (const auto& [skill, targetKind] : {std::pair{kAreaHeal, 3}, {kSelfHeal, 1}, {kHeal, 2}}) {
            MasterData::AddSkill(w, skill).I16(84, 7).I16(88, static_cast<int16_t>(targetKind)).U32(91, 10);
            AddHitData(w, kPlainHero, static_cast<int32_t>(skill), {10}, {100});
        }
        // Uses the same writer, so it has to run before Load like the other records.
        AddSlotHitAndAuraData(w);
        // A self buff of AI category 1 (target kind 1) with a lasting module of kind 2, and its look-alikes:
        // a kind-2 module of another skill whose effect value names the buff, and an indirection module of
        // the buff itself.
        MasterData::AddSkill(w, kSelfBuff).I16(84, 1).I16(88, 1).U32(91, 10);
        AddHitData(w, kPlainHero, static_cast<int32_t>(kSelfBuff), {10}, {100});
        // The three modules differ in one respect each. 601 belongs to the buff and has a plain
        // effect, 602 belongs to skill 61 while its effect value is the buff's id 60, and 603
        // belongs to the buff but has trailing arguments ending in 500.
        AddEffectRecord(w, kSelfBuffModule, 2, 0);
        AddModuleRecord(w, kSelfBuffModule, kSelfBuff, kSelfBuffModule, 2);
        AddEffectRecord(w, kOtherSkillsBuffModule, 2, kSelfBuff);
        AddModuleRecord(w, kOtherSkillsBuffModule, kSelfBuff + 1, kOtherSkillsBuffModule, 2);
        AddEffectRecord(w, kSelfBuffLinkModule, 2, 0);
        AddModuleRecord(w, kSelfBuffLinkModule, kSelfBuff, kSelfBuffLinkModule, 2, 100, 0, 500);
        // The two barriers as abnormals: modules whose effects are kinds 469 and 471.
        for (const uint32_t kind : {kBarrierModule, kHitBarrierModule}) {
            // One number serves as effect id, effect kind and module id. That lets the barrier
            // test pass the same value to ApplyAbnormalEffect as a kind and to FindSkillModule as
            // an id.
            AddEffectRecord(w, kind, static_cast<int16_t>(kind), 2);
            AddModuleRecord(w, kind, 900, kind);
        }
        ASSERT_TRUE(Load(w));
        // The formation gives the deck's slots their weights for the target draw. With formation 0
        // the weights are zero and an attacker finds no target, which two tests use on purpose.
        user->GetCurrentDeck()->SetFormation(1);
        user->GetEnemyDeck()->SetFormation(1);
    }

    // Permanent auras (hero 1030: skill 30 on its own side, 31 on the other), a hit reaction on the hitter
    // (skill 40), a battle-start skill on its side (41), a skill that reacts to effect kind 460 (hero 1050),
    // leader templates by job and grade, and a siege stage whose boss is hero 1004.
    static void AddSlotHitAndAuraData(MasterDataWriter& w) {
        // Both aura modules share this effect and differ in their skill, so the aura test can tell
        // them apart only by module and by the side they were put on.
        AddEffectRecord(w, 300, 0, 0);
        AddModuleRecord(w, 301, 30, 300, 0, 100, 999);
        AddModuleRecord(w, 311, 31, 300, 0, 100, 999);
        // The last argument is the target kind: 3 covers the caster's own side and 15 the other
        // side. Skill 30 therefore belongs to module 301 on a mate and skill 31 to module 311 on
        // an enemy.
        AddSkillRecord(w, 30, 1, 1, 3);
        AddSkillRecord(w, 31, 1, 1, 15);
        AddHeroRecord(w, 1030, 30, 31);
        // Effect 401 serves two modules, 401 of the hit reaction and 411 of the battle-start
        // skill. The trigger test counts it as a lasting debuff that immunity 4 wastes.
        AddEffectRecord(w, 401, 1, 100);
        AddModuleRecord(w, 401, 40, 401);
        AddSkillRecord(w, 40, 3, 4, 11);
        AddModuleRecord(w, 411, 41, 401);
        AddSkillRecord(w, 41, 1, 1, 3);
        AddEffectRecord(w, 502, 460, 0);
        // The value 502 points at the record above, and its kind 460 is what the skill answers to.
        // The side-aura test asks for 460 to run the skill and for 461 to see that nothing
        // happens.
        AddEffectRecord(w, 501, 1, 502);
        AddModuleRecord(w, 501, 50, 501, 999);
        AddSkillRecord(w, 50, 1, 1, 3);
        AddHeroRecord(w, 1050, 50);
        // The third number is the grade and the field at 168 the job: 1201 is grade 6 with job 4,
        // 1202 grade 5 with job 5, 1203 grade 6 with job 6. The leader test expects a bonus from
        // the first two and 0 from the third.
        MasterData::AddHero(w, 1201, 0, 6).I16(168, 4);
        MasterData::AddHero(w, 1202, 0, 5).I16(168, 5);
        MasterData::AddHero(w, 1203, 0, 6).I16(168, 6);
        MasterData::AddHero(w, 1004);
        // The field at 654 names hero 1004 as the stage's boss. The siege tests raise the wave
        // index twice before that hero is treated as the boss.
        MasterData::AddStage(w, kSiegeStage, 0, 1, 4).U32(654, 1004);
        MasterData::AddHero(w, kRaidBoss);
        MasterData::AddStage(w, kRaidStage, 0, 1, 9);
    }

public:
    static constexpr uint32_t kSiegeStage = 70001;
    static constexpr uint32_t kRaidStage = 50001;
    static constexpr uint32_t kRaidBoss = 5501;
    // The helpers from here on are public because the case lambdas call them through a
    // BattleComputationTest pointer. The tests are derived classes, and C++ refuses them protected
    // members of a base class reached through a base pointer.
    GCLocalUser* User() { return user; }
    // An enemy unit the unit pool knows by its uid, as the hit entries find their targets.
    GPMoveObject* PooledEnemy(int slot, int32_t attack, int32_t defence, int32_t hp,
                              uint32_t templateID = kPlainHero) {
        // The unit belongs to the pool, not to the fixture. Its uid is again 200 + slot, so a test
        // that makes the same slot twice gives the first unit back before the next case.
        GCUnitObjectPool& pool = GCUnitObjectPool::GetInstance();
        // The pool is shared and outlives a single call, so it grows only when no free unit is
        // left. Cases that release their units reuse the same eight.
        if (pool.GetFreeCount() == 0) {
            pool.Allocate(8);
        }
        GCUnitObject* u = pool.Acquire(true);
        Place(u, false, slot, attack, defence, hp, templateID);
        // Add follows Place because Place sets the uid under which the pool files the unit. EXPECT
        // is used rather than ASSERT since gtest's fatal checks need a function returning void.
        EXPECT_TRUE(pool.Add(u, true));
        return u;
    }
    // A hero of the user (slot 1..5) or an enemy unit, physical attackers with the given stats.
    GPMoveObject* Ally(int slot, int32_t attack, int32_t defence, int32_t hp,
                       uint32_t templateID = kPlainHero) {
        // The fixture keeps each hero until the test ends, even when a later case puts another one
        // into the same slot. The decks and the game hold plain pointers, which therefore stay
        // valid across cases.
        m_heroes.push_back(std::make_unique<GCHero>());
        return Place(m_heroes.back().get(), true, slot, attack, defence, hp, templateID);
    }
    GPMoveObject* Enemy(int slot, int32_t attack, int32_t defence, int32_t hp,
                        uint32_t templateID = kPlainHero) {
        m_units.push_back(std::make_unique<GCUnitObject>());
        return Place(m_units.back().get(), false, slot, attack, defence, hp, templateID);
    }

protected:
    // One turn of the actor against the only standing enemy: the intelligence and target draws come first.
    std::vector<uint8_t> Attack(GPMoveObject* actor, std::vector<int> rolls, bool forced = false) {
        // Plays one complete turn and returns the single packet it posts. The actor goes in at the
        // cursor, so it is the unit whose turn comes, whatever the order held before.
        game->InsertActorAtCursor(actor);
        // The 99 fails the intelligence roll, which keeps the target choice plain, and the 0 picks
        // the target. Rolls of {0, 99, 99, 99, 99} are thus played as {99, 0, 0, 99, 99, 99, 99},
        // and a caller passes the rolls from r1 on.
        rolls.insert(rolls.begin(), {99, 0});
        ScriptedDraws draws(rolls);
        EXPECT_TRUE(GCPacketParser::RunBattleTurn(user, game, forced));
        // PostedCount counts what was posted since its last call and comes before each look at
        // PostedBattleRecords. Tests that do not need the number still call it for that reason.
        EXPECT_EQ(PostedCount(), 1);
        // With nothing posted the caller gets an empty vector, so its size check fails cleanly
        // instead of back() being called on an empty list.
        return PostedBattleRecords().empty() ? std::vector<uint8_t>{} : PostedBattleRecords().back();
    }

    // Counters of abnormal kinds, groups and immunities and the stat totals.
    static std::vector<int64_t> Snapshot(const GPMoveObject* u) {
        // Gathers the values an abnormal effect can move into one list, so that two states compare
        // with a single ==. The order has no meaning beyond being the same on both sides. An
        // effect that moves a value not read here looks like one that changes nothing.
        std::vector<int64_t> s;
        // Kinds, groups and immunities are numbered from 1, so these loops start at 1 and include
        // their upper bound. A new kind above 33 needs the bound raised before its counter is
        // compared.
        for (int k = 1; k <= 33; ++k) {
            s.push_back(u->GetAbnormalCount(k));
        }
        for (int g = 1; g <= 5; ++g) {
            s.push_back(u->GetAbnormalGroupCount(g));
        }
        for (int i = 1; i <= 24; ++i) {
            s.push_back(u->GetImmunityCount(i));
        }
        // The getters return different integer types, while a braced list needs a single one.
        // Writing int64_t{...} widens each value and refuses, at compile time, a type that might
        // lose bits.
        for (int64_t v : {int64_t{u->GetAbnormalSlotValue1()},   int64_t{u->GetAbnormalSlotValue2()},
                          int64_t{u->GetAbnormalSlotValue3()},   int64_t{u->GetAbnormalKind1Value()},
                          int64_t{u->GetAbnormalKind2Value()},   int64_t{u->GetAbnormalKind3Value()},
                          int64_t{u->GetMagicDamageReduction()}, int64_t{u->GetDamageReduction()},
                          int64_t{u->GetAbnormalKind8Value()},   int64_t{u->GetAbnormalKind12Value()},
                          int64_t{u->GetAbnormalKind14Value()},  int64_t{u->GetAbnormalKind15Value()},
                          int64_t{u->GetAbnormalKind16Value()},  int64_t{u->GetAbnormalKind21Value()},
                          int64_t{u->GetAbnormalKind23Value()},  int64_t{u->GetAbnormalKind24Value()},
                          int64_t{u->GetAbnormalKind25Value()},  int64_t{u->GetAbnormalKind31Charges()},
                          int64_t{u->GetAbnormalKind32Value()},  int64_t{u->GetAbnormalKind33Charges()},
                          int64_t{u->GetEffectValue1()},         int64_t{u->GetEffectValue2()},
                          int64_t{u->GetAbnormalAttack2()}}) {
            s.push_back(v);
        }
        // These are totals, not the counters behind them. They catch an effect whose end resets
        // its counter but leaves the unit's attack or defence changed.
        for (int64_t v :
             {int64_t{u->GetAttack()}, int64_t{u->GetDefence()}, int64_t{u->GetCritical()},
              int64_t{u->GetBlock()}, int64_t{u->GetIntelligence()}, int64_t{u->GetCounterattack()},
              int64_t{u->GetAttackSpeed()}, int64_t{u->GetDamageBonus()},
              int64_t{u->GetPhysicalDamageReduction()}, int64_t{u->GetDamageTakenBonus()}}) {
            s.push_back(v);
        }
        return s;
    }

private:
    // Builds a unit with exactly the stats a test names. Types are 1 for the own side and 2 for
    // the enemy, and uids are 100 + slot and 200 + slot, so the ally in slot 1 has uid 101, a
    // number some tests expect literally.
    GPMoveObject* Place(GPMoveObject* u, bool ally, int slot, int32_t attack, int32_t defence, int32_t hp,
                        uint32_t templateID) {
        u->SetType(ally ? 1 : 2);
        u->SetUID((ally ? 100u : 200u) + static_cast<uint64_t>(slot));
        u->SetTemplateID(templateID);
        u->SetLevel(1);
        u->CalculateLevelStats(1, 1, 1, 0, 0, 0, 0.0f, 0.0f, 0.0f, 1.0f);
        // The base setters come after the level calculation, so the test's numbers are the ones
        // that stand whatever the template gives. That is why damage can be worked out by hand
        // from attack and defence.
        u->SetBaseAttack(attack);
        u->SetBaseDefence(defence);
        u->SetBaseMaxHP(hp);
        // Critical and block start at 0, so a roll of 0 does nothing until a test raises the
        // chance. A case therefore shows the chances it depends on in its own setup.
        u->SetBaseCritical(0);
        u->SetBaseBlock(0);
        u->SetHP(hp);
        u->SetHPSnapshot(hp);
        (ally ? static_cast<GPDeck*>(user->GetCurrentDeck()) : static_cast<GPDeck*>(user->GetEnemyDeck()))
            ->SetHero(slot, u);
        return u;
    }
    // These lists own the units and the decks only point at them. They grow through a test and are
    // freed with the fixture, so no case may delete a unit itself.
    std::vector<std::unique_ptr<GCHero>> m_heroes;
    std::vector<std::unique_ptr<GCUnitObject>> m_units;
};

// One row of the normal-attack table: how to change the two units, which rolls to play and what
// the packet must then hold. Without a setup both units have 100 attack, 100 defence and 1000 HP.
struct AttackCase {
    const char* name;
    // May be empty, in which case the units stay as they were made.
    std::function<void(GPMoveObject* a, GPMoveObject* t)> setup;
    // r1 decides the critical, r2 the block, r3 and r4 the follow-up attacks and r5 the pierce. A
    // sixth roll is drawn when the attacker has a chance for a bonus critical or for true damage.
    std::vector<int> rolls; // r1..r5, then the rolls the chances ask for
    uint16_t id;
    uint32_t hitKind; // 500: kind; 520: first half
    uint32_t damage;  // 500: damage; 520: second half
    uint32_t reflect; // at 45
    uint32_t drain;   // 500 at 50, 520 at 49
    uint8_t attackerFalls;
    uint8_t trueDamage;
    // Counts the immunities and barriers that nullified the hit, as kept in the game's report and
    // not in the packet. One hit can count twice.
    uint32_t nullified;
};

TEST_F(BattleComputationTest, NormalAttackOutcomesFollowTheRollOrder) {
    // A roll succeeds when it is low: 0 meets the chance of 50 used here and 99 does not. This row
    // therefore yields the plain result.
    const std::vector<int> miss = {99, 99, 99, 99, 99};
    const AttackCase cases[] = {
        {"plain hit: 100 x 120 / (100 + 100)", nullptr, miss, 500, 1, 60, 0, 0, 0, 0, 0},
        {"critical and block together are a plain hit",
         [](GPMoveObject* a, GPMoveObject* t) {
             // Both rolls are 0 and both chances 50, so critical and block happen together and
             // cancel out. The damage stays at 60 and the hit kind at 1.
             a->SetBaseCritical(50);
             t->SetBaseBlock(50);
         },
         {0, 0, 99, 99, 99},
         500,
         1,
         60,
         0,
         0,
         0,
         0,
         0},
        {"critical alone deals 150 percent",
         [](GPMoveObject* a, GPMoveObject*) { a->SetBaseCritical(50); },
         {0, 99, 99, 99, 99},
         500,
         2,
         90,
         0,
         0,
         0,
         0,
         0},
        {"block alone halves",
         [](GPMoveObject*, GPMoveObject* t) { t->SetBaseBlock(50); },
         {99, 0, 99, 99, 99},
         500,
         3,
         30,
         0,
         0,
         0,
         0,
         0},
        {"a bonus critical after critical and block is critical and unblocked",
         [](GPMoveObject* a, GPMoveObject* t) {
             // Critical and block cancel first, and then the sixth roll of 0 meets the 50 of slot
             // value 3. The bonus critical is decided after the block, so nothing halves it: 60 x
             // 150 percent = 90.
             a->SetBaseCritical(50);
             t->SetBaseBlock(50);
             a->SetAbnormalSlotValue3(50);
         },
         {0, 0, 99, 99, 99, 0},
         500,
         2,
         90,
         0,
         0,
         0,
         0,
         0},
        {"immunity 19 blocks a hit without a bonus critical",
         [](GPMoveObject* a, GPMoveObject* t) {
             // The target's own block chance is 0, so the block comes from immunity 19 alone. It
             // overrides the critical that r1 rolled, which gives 30 rather than 90 or 60.
             a->SetBaseCritical(50);
             t->IncImmunityCount(19);
         },
         {0, 99, 99, 99, 99},
         500,
         3,
         30,
         0,
         0,
         0,
         0,
         0},
        {"immunity 19 after a bonus critical is a plain hit",
         [](GPMoveObject* a, GPMoveObject* t) {
             // The attacker has no ordinary critical here. The bonus critical from the sixth roll
             // meets the block from immunity 19, and the two cancel to a plain 60.
             a->SetAbnormalSlotValue3(50);
             t->IncImmunityCount(19);
         },
         {99, 99, 99, 99, 99, 0},
         500,
         1,
         60,
         0,
         0,
         0,
         0,
         0},
        {"pierce halves the defence",
         [](GPMoveObject* a, GPMoveObject*) {
             // The counter says that the effect is held and the value is its chance, so both are
             // set. Half the defence gives 100 x 120 / (50 + 100) = 80.
             a->IncAbnormalCount(21);
             a->SetAbnormalKind21Value(100);
         },
         {99, 99, 99, 99, 0},
         500,
         1,
         80,
         0,
         0,
         0,
         0,
         0},
        {"immunity nullifies and counts", [](GPMoveObject*, GPMoveObject* t) { t->IncImmunityCount(1); },
         miss, 500, 1, 0, 0, 0, 0, 0, 1},
        {"true damage goes through immunity",
         [](GPMoveObject* a, GPMoveObject* t) {
             // The chance of 100 is met by the sixth roll. The immunity is then neither applied
             // nor counted, the damage stays 60, and byte 55 of the packet marks true damage.
             t->IncImmunityCount(1);
             a->SetItemOptionValue12(100);
         },
         {99, 99, 99, 99, 99, 0},
         500,
         1,
         60,
         0,
         0,
         0,
         1,
         0},
        {"barrier 31 after a cancelled immunity still nullifies",
         [](GPMoveObject* a, GPMoveObject* t) {
             // True damage cancels the immunity but not the barrier checked after it. The packet
             // therefore shows damage 0 together with the true-damage mark, and one nullified hit
             // is counted instead of two.
             t->IncImmunityCount(1);
             t->IncAbnormalCount(31);
             a->SetItemOptionValue12(100);
         },
         {99, 99, 99, 99, 99, 0},
         500,
         1,
         0,
         0,
         0,
         0,
         1,
         1},
        {"both barriers count once each",
         [](GPMoveObject*, GPMoveObject* t) {
             // The second barrier is counted although the first has already brought the damage to
             // 0, so the report gets 2 for one attack.
             t->IncAbnormalCount(31);
             t->IncAbnormalCount(33);
         },
         miss, 500, 1, 0, 0, 0, 0, 0, 2},
        {"reflect equal to drain keeps both and the attacker standing",
         [](GPMoveObject* a, GPMoveObject* t) {
             // Of the 60 damage half is reflected, so 30 lands and 30 comes back, while the drain
             // of 50 percent is 30 as well. The two balance, and an attacker with 1 HP survives.
             a->IncAbnormalCount(8);
             a->SetAbnormalKind8Value(50);
             t->IncAbnormalCount(3);
             t->SetAbnormalKind3Value(50);
             a->SetHP(1);
         },
         miss, 500, 1, 30, 30, 30, 0, 0, 0},
        {"reflection without drain fells a weak attacker",
         [](GPMoveObject* a, GPMoveObject* t) {
             // The same 30 comes back with no drain against it. That is more than the attacker's
             // 20 HP, so byte 54 reports its fall.
             t->IncAbnormalCount(3);
             t->SetAbnormalKind3Value(50);
             a->SetHP(20);
         },
         miss, 500, 1, 30, 30, 0, 1, 0, 0},
        {"a larger drain swallows the reflection",
         [](GPMoveObject* a, GPMoveObject* t) {
             // A drain of 100 percent is 60 and exceeds the reflected 30. The reflection is taken
             // out of the drain, leaving 60 damage dealt, 0 reflected and 30 drained.
             a->IncAbnormalCount(8);
             a->SetAbnormalKind8Value(100);
             t->IncAbnormalCount(3);
             t->SetAbnormalKind3Value(50);
         },
         miss, 500, 1, 60, 0, 30, 0, 0, 0},
    };
    for (const AttackCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the turn order and the nullified-hit count of the previous row. The new units
        // then take slot 1 of both decks.
        game->Reset();
        GPMoveObject* a = Ally(1, 100, 100, 1000);
        GPMoveObject* t = Enemy(1, 100, 100, 1000);
        if (c.setup) {
            c.setup(a, t);
        }
        const std::vector<uint8_t> p = Attack(a, c.rolls);
        // Must come before the reads below, which go up to byte 55. In this packet the attacker's
        // type is at 6 and its uid at 10, the target's uid at 22, the hit kind at 30 and the
        // damage at 34.
        ASSERT_EQ(p.size(), 56u);
        EXPECT_EQ(IdOf(p), c.id);
        EXPECT_EQ(U32At(p, 6), 1u);
        EXPECT_EQ(U64At(p, 10), a->GetUID());
        EXPECT_EQ(U64At(p, 22), t->GetUID());
        EXPECT_EQ(U32At(p, 30), c.hitKind);
        EXPECT_EQ(U32At(p, 34), c.damage);
        EXPECT_EQ(U32At(p, 45), c.reflect);
        EXPECT_EQ(U32At(p, 50), c.drain);
        EXPECT_EQ(p[54], c.attackerFalls);
        EXPECT_EQ(p[55], c.trueDamage);
        EXPECT_EQ(game->GetReportWord(BattleState::kImmuneHits), c.nullified);
    }
}

// The arena play (type 11) takes six tenths of the target's defence; other plays take all of it.
TEST_F(BattleComputationTest, TheArenaTakesSixTenthsOfTheDefence) {
    struct Case {
        uint32_t playType;
        uint32_t damage;
    };
    // The play type lives in a singleton that outlasts the test. The destructor puts 0 back even
    // when a failed ASSERT leaves the function early, so later tests do not compute with the
    // arena's defence.
    struct PlayTypeBack {
        ~PlayTypeBack() { Game::PlayModuleManager::GetInstance().SetCurrentPlayType(0); }
    } back;
    // 100 x 120 / (60 + 100) in the arena; 100 x 120 / (100 + 100) elsewhere.
    for (const Case& c : {Case{11, 75}, Case{0, 60}, Case{4, 60}}) {
        SCOPED_TRACE(c.playType);
        game->Reset();
        Game::PlayModuleManager::GetInstance().SetCurrentPlayType(c.playType);
        GPMoveObject* a = Ally(1, 100, 100, 1000);
        Enemy(1, 100, 100, 1000);
        const std::vector<uint8_t> p = Attack(a, {99, 99, 99, 99, 99});
        ASSERT_EQ(p.size(), 56u);
        EXPECT_EQ(U32At(p, 30), 1u);
        EXPECT_EQ(U32At(p, 34), c.damage);
    }
}

TEST_F(BattleComputationTest, CriticalOfADoubleHitOrUnknownTemplateSplitsInto520) {
    // 4242 has no hero record, and such a template is treated like the double-hit hero. The
    // critical damage of 90 appears as 45 + 45, held in the two fields where a 500 has its hit
    // kind and damage.
    for (uint32_t templateID : {kDoubleHitHero, 4242u}) {
        SCOPED_TRACE(templateID);
        game->Reset();
        GPMoveObject* a = Ally(1, 100, 100, 1000, templateID);
        Enemy(1, 100, 100, 1000);
        a->SetBaseCritical(50);
        const std::vector<uint8_t> p = Attack(a, {0, 99, 99, 99, 99});
        ASSERT_EQ(p.size(), 56u);
        EXPECT_EQ(IdOf(p), 520);
        EXPECT_EQ(U32At(p, 30), 45u);
        EXPECT_EQ(U32At(p, 34), 45u);
    }
}

TEST_F(BattleComputationTest, FollowUpsNeverQueueEachOtherAndTheCounterGoesFirst) {
    GPMoveObject* a = Ally(1, 100, 100, 1000);
    GPMoveObject* t = Enemy(1, 100, 100, 1000);
    a->SetBaseAttackSpeed(100);
    t->SetBaseCounterattack(100);
    // r3 and r4 are both 0 against chances of 100, so this one attack earns a counterattack from
    // the target and an extra attack by the attacker. The counter becomes the actor pair and the
    // extra attack waits as the third unit.
    Attack(a, {99, 99, 0, 0, 99});
    ASSERT_TRUE(game->HasActorPair());
    EXPECT_EQ(game->GetActor(), t);
    EXPECT_EQ(game->GetThirdUnit(), a);

    // The counterattack now (intelligence roll, then r1..r5), and it queues nothing.
    {
        // Six rolls, not seven: the pair already fixes the target, so no target draw is made after
        // the intelligence roll.
        ScriptedDraws draws({99, 99, 99, 0, 0, 99});
        ASSERT_TRUE(GCPacketParser::RunBattleTurn(user, game, false));
    }
    ASSERT_EQ(PostedCount(), 1);
    std::vector<uint8_t> p = PostedBattleRecords().back();
    EXPECT_EQ(U64At(p, 10), t->GetUID());
    // Byte 39 marks a counterattack and byte 40 an extra attack. The extra attack below has them
    // the other way round.
    EXPECT_EQ(p[39], 1);
    EXPECT_EQ(p[40], 0);
    EXPECT_FALSE(game->HasActorPair());
    EXPECT_EQ(game->GetThirdUnit(), a);

    // The extra attack on the next tick; it queues nothing either.
    {
        // Seven rolls, because the extra attack chooses its target anew. Attack speed and
        // counterattack are still 100 and r3 and r4 are 0 again, so an ordinary attack would queue
        // both follow-ups here.
        ScriptedDraws draws({99, 0, 99, 99, 0, 0, 99});
        ASSERT_TRUE(GCPacketParser::RunBattleTurn(user, game, false));
    }
    ASSERT_EQ(PostedCount(), 1);
    p = PostedBattleRecords().back();
    EXPECT_EQ(U64At(p, 10), a->GetUID());
    EXPECT_EQ(p[39], 0);
    EXPECT_EQ(p[40], 1);
    EXPECT_FALSE(game->HasActorPair());
    // The third unit is cleared with its own attack. If it stayed, the same extra attack would
    // come again on the next turn.
    EXPECT_FALSE(game->HasThirdUnit());
}

TEST_F(BattleComputationTest, HeldTurnsPostOne570WithTheirReason) {
    struct Case {
        const char* name;
        // Returns the unit whose turn it is, or null for a turn without an actor. In that case
        // nothing is inserted and the packet carries type 0 and uid 0.
        std::function<GPMoveObject*(BattleComputationTest*)> setup;
        uint32_t type;
        uint64_t uid;
        uint32_t reason;
    };
    const Case cases[] = {
        {"no actor and no target", [](BattleComputationTest*) -> GPMoveObject* { return nullptr; }, 0, 0, 14},
        {"no target", [](BattleComputationTest* t) { return t->Ally(1, 100, 100, 1000); }, 1, 101, 10},
        {"stunned by kind 10",
         [](BattleComputationTest* t) {
             // The group counter and the kind counter are raised together to stand for one
             // abnormal that is held. Group 1 with kind 10 gives reason 2, and group 5 with kind
             // 18 further down gives reason 6.
             t->Enemy(1, 100, 100, 1000);
             GPMoveObject* a = t->Ally(1, 100, 100, 1000);
             a->IncAbnormalGroupCount(1);
             a->IncAbnormalCount(10);
             return a;
         },
         1, 101, 2},
        {"second stun family",
         [](BattleComputationTest* t) {
             t->Enemy(1, 100, 100, 1000);
             GPMoveObject* a = t->Ally(1, 100, 100, 1000);
             a->IncAbnormalGroupCount(5);
             a->IncAbnormalCount(18);
             return a;
         },
         1, 101, 6},
        {"hidden target under kind 12",
         [](BattleComputationTest* t) {
             // The abnormal sits on the enemy, yet the packet names the ally whose turn is lost.
             // Group 2 alone would leave the single enemy a valid target, as the targeting test
             // shows; kind 12 makes the turn end with reason 7.
             GPMoveObject* e = t->Enemy(1, 100, 100, 1000);
             e->IncAbnormalGroupCount(2);
             e->IncAbnormalCount(12);
             return t->Ally(1, 100, 100, 1000);
         },
         1, 101, 7},
        {"all weights zero",
         [](BattleComputationTest* t) {
             t->Enemy(1, 100, 100, 1000);
             // Zero weights leave no target although an enemy stands there, so the reason is the
             // same 10 as for an empty enemy side.
             t->User()->GetEnemyDeck()->SetFormation(0);
             return t->Ally(1, 100, 100, 1000);
         },
         1, 101, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game->Reset();
        // Units of the previous case would otherwise remain as targets, which matters most for the
        // rows that expect an empty enemy side. The formation is set again because the last row
        // changes it to 0.
        user->GetCurrentDeck()->Reset();
        user->GetEnemyDeck()->Reset();
        user->GetEnemyDeck()->SetFormation(1);
        if (GPMoveObject* actor = c.setup(this)) {
            game->InsertActorAtCursor(actor);
        }
        ScriptedDraws draws({99, 0});
        ASSERT_TRUE(GCPacketParser::RunBattleTurn(user, game, false));
        ASSERT_EQ(PostedCount(), 1);
        const std::vector<uint8_t>& p = PostedBattleRecords().back();
        EXPECT_EQ(IdOf(p), 570);
        EXPECT_EQ(U32At(p, 6), c.type);
        EXPECT_EQ(U64At(p, 10), c.uid);
        EXPECT_EQ(U32At(p, 22), c.reason);
    }
    // A missing user or game is refused before anything is posted, unlike a held turn, which
    // returns true and posts its 570.
    EXPECT_FALSE(GCPacketParser::RunBattleTurn(nullptr, game, false));
    EXPECT_FALSE(GCPacketParser::RunBattleTurn(user, nullptr, false));
    EXPECT_EQ(PostedCount(), 0);
}

TEST_F(BattleComputationTest, TargetingEdgeCases) {
    struct Case {
        const char* name;
        std::function<void(BattleComputationTest*, std::vector<GPMoveObject*>&)> setup;
        int flag;
        std::vector<int> draws;
        int expected; // index into the enemies made, -1 none
    };
    // A guard takes two steps by hand: the module in the unit's abnormal list and the counter of
    // kind 20. AddAbnormal alone does not raise the counter.
    auto guarded = [](GPMoveObject* u) {
        u->AddAbnormal(GPMDBManager::GetInstance().FindSkillModule(kGuardModule), 0);
        u->IncAbnormalCount(20);
    };
    const Case cases[] = {
        {"the only alive member hidden, plain",
         [](BattleComputationTest* t, std::vector<GPMoveObject*>& e) {
             // Hiding normally takes a unit out of the choice, but the last one alive is still
             // taken. One draw is enough, since there is nothing left to pick between.
             e.push_back(t->Enemy(1, 1, 1, 100));
             e.back()->IncAbnormalGroupCount(2);
         },
         0,
         {99},
         0},
        {"the only alive member hidden, smart",
         [](BattleComputationTest* t, std::vector<GPMoveObject*>& e) {
             e.push_back(t->Enemy(1, 1, 1, 100));
             e.back()->IncAbnormalGroupCount(2);
         },
         1,
         {},
         0},
        {"every visible member guarded: the last one is hit",
         [guarded](BattleComputationTest* t, std::vector<GPMoveObject*>& e) {
             // The choice goes on past guarded members and ends with the last of them, index 1.
             // Its guard is used up by that, which the check after the call confirms.
             e.push_back(t->Enemy(1, 1, 1, 100));
             e.push_back(t->Enemy(2, 1, 1, 100));
             guarded(e[0]);
             guarded(e[1]);
         },
         0,
         {99},
         1},
        {"taunters win over weights, uniformly",
         [](BattleComputationTest* t, std::vector<GPMoveObject*>& e) {
             // The draw of 1 is an index among the taunters alone, which are the second and third
             // enemy, so the third is chosen. The weights of the formation play no part.
             e.push_back(t->Enemy(1, 1, 1, 100));
             e.push_back(t->Enemy(2, 1, 1, 100));
             e.push_back(t->Enemy(3, 1, 1, 100));
             e[1]->IncAbnormalCount(19);
             e[2]->IncAbnormalCount(19);
         },
         0,
         {99, 1},
         2},
        {"smart: the lowest HP percent, the first of equals",
         [](BattleComputationTest* t, std::vector<GPMoveObject*>& e) {
             // The second and third enemy both stand at 40 percent and the first at 100. A tie
             // goes to the earlier slot, and the smart choice makes no draw, hence the empty list.
             e.push_back(t->Enemy(1, 1, 1, 100));
             e.push_back(t->Enemy(2, 1, 1, 100));
             e.push_back(t->Enemy(3, 1, 1, 100));
             e[1]->SetHP(40);
             e[2]->SetHP(40);
         },
         1,
         {},
         1},
        {"smart: every visible member to avoid gives the lowest of them",
         [](BattleComputationTest* t, std::vector<GPMoveObject*>& e) {
             // A unit holding a kind-29 charge is normally passed over, since it would survive the
             // hit. When this is true of both, the avoidance is dropped and the lowest HP decides:
             // 10 against 100.
             e.push_back(t->Enemy(1, 1, 1, 100));
             e.push_back(t->Enemy(2, 1, 1, 100));
             for (GPMoveObject* u : e) {
                 u->IncAbnormalCount(29);
                 u->SetAbnormalKind29Charges(1);
             }
             e[1]->SetHP(10);
         },
         1,
         {},
         1},
        {"no weight and no taunter: nothing",
         [](BattleComputationTest* t, std::vector<GPMoveObject*>& e) {
             e.push_back(t->Enemy(1, 1, 1, 100));
             t->User()->GetEnemyDeck()->SetFormation(0);
         },
         0,
         {99, 0},
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        user->GetEnemyDeck()->Reset();
        user->GetEnemyDeck()->SetFormation(1);
        std::vector<GPMoveObject*> enemies;
        c.setup(this, enemies);
        GPMoveObject* attacker = Ally(1, 1, 1, 100);
        GPMoveObject* chosen = nullptr;
        ScriptedDraws draws(c.draws);
        const bool found = GCPacketParser::FindAttackTarget(user->GetEnemyDeck(), attacker, &chosen, c.flag);
        EXPECT_EQ(found, c.expected >= 0);
        EXPECT_EQ(chosen, c.expected >= 0 ? enemies[static_cast<size_t>(c.expected)] : nullptr);
        if (c.expected >= 0) {
            // Holds trivially for unguarded targets. In the guarded case the counter was 1 before,
            // so this shows that being chosen ends the guard.
            EXPECT_EQ(chosen->GetAbnormalCount(20), 0);
        }
    }
}

TEST_F(BattleComputationTest, HighestStatTargetFallsBackToSlotZero) {
    // The first enemy has nothing in its favour, while the second has 500 attack but is hidden and
    // so left out. The answer falls to the unit in the first place. Once that one is removed there
    // is no answer, although the hidden unit still stands.
    GPMoveObject* first = Enemy(1, 0, 0, 0);
    GPMoveObject* second = Enemy(2, 0, 0, 0);
    second->IncAbnormalGroupCount(2);
    second->SetBaseAttack(500);
    GPMoveObject* chosen = nullptr;
    EXPECT_TRUE(GCPacketParser::FindHighestStatTarget(user->GetEnemyDeck(), nullptr, &chosen, 17));
    EXPECT_EQ(chosen, first);
    user->GetEnemyDeck()->RemoveHero(1);
    chosen = nullptr;
    EXPECT_FALSE(GCPacketParser::FindHighestStatTarget(user->GetEnemyDeck(), nullptr, &chosen, 17));
    EXPECT_EQ(chosen, nullptr);
}

TEST_F(BattleComputationTest, EveryEffectKindIsUndoneByItsEnd) {
    // A kind fits this list when its start shows in Snapshot and its end takes the same amount
    // back. Kinds with other outcomes, such as 112, 203 and 468, are tested on their own.
    const int kinds[] = {11,  12,  13,  22,  23,  24,  25,  27,  28,  29,  30,  33,  52,  53,  54,  55,  57,
                         58,  59,  60,  63,  100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 113, 114, 150,
                         151, 152, 153, 154, 155, 156, 157, 158, 159, 170, 175, 179, 180, 181, 197, 198, 204,
                         400, 453, 454, 455, 456, 457, 458, 459, 460, 466, 469, 470, 471, 474, 477};
    for (int kind : kinds) {
        SCOPED_TRACE(kind);
        GPMoveObject* u = Enemy(1, 100, 100, 1000);
        const std::vector<int64_t> before = Snapshot(u);
        // Start and end get the same value 7. The end takes away what it is told rather than what
        // it remembers, so a different number would leave a remainder on the unit.
        GCPacketParser::GetInstance().ApplyAbnormalEffect(u, kind, 7, 0, 0);
        EXPECT_NE(Snapshot(u), before) << "the start changes nothing on the unit";
        GCPacketParser::RemoveAbnormalEffect(u, kind, 7, 0);
        EXPECT_EQ(Snapshot(u), before);
    }
}

TEST_F(BattleComputationTest, EffectKindsWithOutcomesOfTheirOwn) {
    // A second bomb goes off at once.
    GPMoveObject* bombed = Enemy(1, 100, 100, 1000);
    GCPacketParser::GetInstance().ApplyAbnormalEffect(bombed, 112, 3, 0, 0);
    EXPECT_EQ(bombed->GetAbnormalKind7Charges(), 3);
    EXPECT_EQ(PostedCount(), 0);
    // The first bomb set 3 charges and harmed nobody. Applying the kind again while it is held
    // sets it off, and the full 1000 HP go at once, with a 730 for the fall.
    GCPacketParser::GetInstance().ApplyAbnormalEffect(bombed, 112, 3, 0, 0);
    EXPECT_EQ(bombed->GetHP(), 0);
    EXPECT_EQ(bombed->IsDead(), 1);
    ASSERT_EQ(PostedCount(), 1);
    EXPECT_EQ(IdOf(PostedBattleRecords().back()), 730);
    EXPECT_EQ(game->GetCountByKind(11), 2u);

    // One revive effect on a fallen unit and the state it must leave. For kind 203 p1 is the
    // number of survive charges and p2 the HP after the revive.
    struct Revive {
        int kind, p1, p2;
        uint8_t scaled;
        int32_t hp;
        int32_t kind29, charges, kind30;
        int posted;
    };
    const Revive revives[] = {
        {203, 2, 1, 0, 1, 1, 2, 0, 1},    // survive charges with a revive at 1 HP
        {203, 2, 5, 0, 5, 0, 0, 0, 1},    // p2 of 2 or more: no survive charges
        {468, 50, 80, 0, 50, 0, 0, 1, 1}, // revived at a scale
        {468, 50, 80, 1, 0, 0, 0, 1, 0},  // already scaled: only kind 30
    };
    for (const Revive& r : revives) {
        SCOPED_TRACE(r.kind);
        GPMoveObject* u = Ally(2, 100, 100, 1000);
        // The unit has to be down before the effect starts. The scaled flag set next decides
        // whether 468 may revive it: a unit already scaled stays at 0 HP and nothing is posted.
        u->SetHP(0);
        u->SetStatScaleEnabled(r.scaled);
        GCPacketParser::GetInstance().ApplyAbnormalEffect(u, r.kind, r.p1, r.p2, 0);
        EXPECT_EQ(u->GetHP(), r.hp);
        EXPECT_EQ(u->GetAbnormalCount(29), r.kind29);
        EXPECT_EQ(u->GetAbnormalKind29Charges(), r.charges);
        EXPECT_EQ(u->GetAbnormalCount(30), r.kind30);
        EXPECT_EQ(PostedCount(), r.posted);
    }
    // The end of 468 marks the unit for its substitutes to leave.
    GPMoveObject* summoner = Ally(3, 100, 100, 1000);
    GCPacketParser::RemoveAbnormalEffect(summoner, 468, 0, 0);
    EXPECT_EQ(BattleUnit::GetSubstitutePending(summoner), 1);
}

TEST_F(BattleComputationTest, ATransformIntoTheBoostedGroupBoostsCriticalAndIntelligenceUntilItEnds) {
    struct Case {
        uint32_t from, to;
        int32_t boost;
    };
    // Template 1053 belongs to group 53 and brings the boost of 90. 1055 has group 0 and brings
    // none, so the second row shows that the transform itself does not boost.
    for (const Case& c : {Case{1054, 1053, 90}, Case{1056, 1055, 0}}) {
        SCOPED_TRACE(c.to);
        GPMoveObject* u = Enemy(1, 100, 100, 1000, c.from);
        // TransformUnit is called directly here, so the counter of kind 28 is raised by hand.
        // RevertTransform takes it back, as the last check of the loop shows.
        u->IncAbnormalCount(28);
        ASSERT_TRUE(GCPacketParser::TransformUnit(u, 0, false));
        EXPECT_EQ(u->GetTemplateID(), c.to);
        EXPECT_EQ(u->GetBoostCritical(), c.boost);
        EXPECT_EQ(u->GetBoostIntelligence(), c.boost);
        ASSERT_TRUE(GCPacketParser::GetInstance().RevertTransform(u));
        EXPECT_EQ(u->GetTemplateID(), c.from);
        EXPECT_EQ(u->GetBoostCritical(), 0);
        EXPECT_EQ(u->GetBoostIntelligence(), 0);
        EXPECT_EQ(u->GetAbnormalCount(28), 0);
    }
}

TEST_F(BattleComputationTest, ItemOptionsAreSetNotAdded) {
    GPMoveObject* u = Ally(1, 100, 100, 1000);
    // The second pass would make 30, 40 and 18 if the options were added up. The expected values
    // are those of a single pass.
    for (int i = 0; i < 2; ++i) {
        GCPacketParser::ApplyItemOption(u, 27, 15);
        GCPacketParser::ApplyItemOption(u, 114, 20);
        GCPacketParser::ApplyItemSkillOption(u, 22, 9);
    }
    EXPECT_EQ(u->GetItemOptionCritical(), 15);
    EXPECT_EQ(BattleUnit::GetItemDrainPercent(u), 20);
    EXPECT_EQ(u->GetSecondOptionDamageBonus(), 9);
    EXPECT_TRUE(GCPacketParser::SetItemSkillId(u, 500, 77));
    EXPECT_EQ(BattleUnit::GetItemSkillID(u), 77);
    // Kind 12 does not name an item skill, so the stored id 77 is reset to 0. The call still
    // returns true, and the result therefore cannot tell the two cases apart.
    EXPECT_TRUE(GCPacketParser::SetItemSkillId(u, 12, 77));
    EXPECT_EQ(BattleUnit::GetItemSkillID(u), 0);
}

TEST_F(BattleComputationTest, EnemySummonFillsEveryFreeSlotWithoutRepeats) {
    // Enemy substitutes are taken from this pool, so it has to hold free units before the summon.
    ASSERT_TRUE(GCUnitObjectPool::GetInstance().Allocate(8));
    GPMoveObject* summoner = Enemy(1, 100, 100, 1000, 1156);
    // Each draw is an index into the candidates still left, in their order. 3 takes 9510, 0 takes
    // 9507, 1 takes 9509 out of 9508 and 9509, and 0 takes 9508.
    ScriptedDraws draws({3, 0, 1, 0});
    ASSERT_TRUE(GCPacketParser::SummonSubstitutes(user, game, summoner));
    std::vector<uint32_t> made;
    // SetHero counts slots from 1 and GetHero from 0. The summoner placed in slot 1 is GetHero(0),
    // so 1 to 4 are the four free places.
    for (int slot = 1; slot < 5; ++slot) {
        const GPMoveObject* u = user->GetEnemyDeck()->GetHero(slot);
        ASSERT_NE(u, nullptr);
        made.push_back(u->GetTemplateID());
        EXPECT_EQ(user->GetEnemySubstitute(slot), u);
    }
    EXPECT_EQ(made, (std::vector<uint32_t>{9510, 9507, 9509, 9508}));
    // A second summon while the bench holds substitutes does nothing.
    EXPECT_FALSE(GCPacketParser::SummonSubstitutes(user, game, summoner));
    ASSERT_TRUE(GCPacketParser::GetInstance().RestoreSubstitutedUnits(user, game, summoner));
    for (int slot = 1; slot < 5; ++slot) {
        EXPECT_EQ(user->GetEnemyDeck()->GetHero(slot), nullptr);
    }
}

TEST_F(BattleComputationTest, AnOwnSummonPutsOneStandInIntoTheFirstFreeSlotWithTheSummonersItemOptions) {
    ASSERT_TRUE(GCHeroPool::GetInstance().Allocate(2));
    GPMoveObject* summoner = Ally(1, 100, 100, 1000, 1054);
    GPHero* summoningHero = static_cast<GPHero*>(summoner);
    GPItem charm;
    charm.SetUID(900);
    charm.SetTemplateID(kCharmItem);
    charm.SetLevel(5);
    ASSERT_TRUE(summoningHero->SetEquipItem(3, &charm));
    ASSERT_TRUE(GCPacketParser::SummonSubstitutes(user, game, summoner));
    GPMoveObject* standIn = user->GetCurrentDeck()->GetHero(1);
    ASSERT_NE(standIn, nullptr);
    EXPECT_EQ(user->GetAllySubstitute(1), standIn);
    EXPECT_EQ(standIn->GetTemplateID(), 1053u);
    EXPECT_EQ(static_cast<GPHero*>(standIn)->IsWildCard(), 1);
    EXPECT_EQ(standIn->GetItemOptionCritical(), 33);
    for (int slot = 2; slot < 5; ++slot) {
        EXPECT_EQ(user->GetCurrentDeck()->GetHero(slot), nullptr) << slot;
    }
    ASSERT_TRUE(GCPacketParser::GetInstance().RestoreSubstitutedUnits(user, game, summoner));
    EXPECT_EQ(user->GetCurrentDeck()->GetHero(1), nullptr);
    // The charm is a local variable, while the hero lives on in the fixture. Taking it off before
    // the function ends keeps the hero from pointing at a dead item.
    EXPECT_TRUE(summoningHero->ClearEquipItem(3));
}

TEST_F(BattleComputationTest, ASubstituteGroupSummonerOutsideGradesFourToSixCallsItsTransformTarget) {
    ASSERT_TRUE(GCUnitObjectPool::GetInstance().Allocate(8));
    GPMoveObject* summoner = Enemy(1, 100, 100, 1000, 1157);
    ASSERT_TRUE(GCPacketParser::SummonSubstitutes(user, game, summoner));
    // No draws are scripted and repeats are expected: the four places get the same template, the
    // transform target of hero 1157.
    for (int slot = 1; slot < 5; ++slot) {
        const GPMoveObject* u = user->GetEnemyDeck()->GetHero(slot);
        ASSERT_NE(u, nullptr) << slot;
        EXPECT_EQ(u->GetTemplateID(), kPlainHero);
    }
    ASSERT_TRUE(GCPacketParser::GetInstance().RestoreSubstitutedUnits(user, game, summoner));
}

TEST_F(BattleComputationTest, SkillDamageRulesKeepOrFellTheUnit) {
    struct Case {
        const char* name;
        std::function<void(GPMoveObject*)> setup;
        int32_t damage;
        int32_t hp;
        uint8_t fallen;
        int posted;
    };
    // The unit starts with 100 HP, so the second and third rows lie on either side of the limit.
    // Damage of 100 leaves 0 HP without a fall, and 150 also leaves 0 HP but sets the flag and
    // posts a 730.
    const Case cases[] = {
        {"a plain hit", nullptr, 30, 70, 0, 0},
        {"exactly 0 HP leaves the fall flag clear", nullptr, 100, 0, 0, 0},
        {"below 0 falls and is posted", nullptr, 150, 0, 1, 1},
        {"abnormal 27 keeps 1 HP", [](GPMoveObject* u) { u->IncAbnormalCount(27); }, 150, 1, 0, 0},
        {"a surviving unit keeps 1 HP",
         [](GPMoveObject* u) {
             u->IncAbnormalCount(29);
             // The damage of 50 would leave 50 HP, yet a unit holding a survive charge ends at 1.
             u->SetAbnormalKind29Charges(1);
         },
         50, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GPMoveObject* u = Enemy(1, 10, 10, 100);
        if (c.setup) {
            c.setup(u);
        }
        GCPacketParser::GetInstance().ApplyDirectDamage(u, c.damage, 1);
        EXPECT_EQ(u->GetHP(), c.hp);
        EXPECT_EQ(u->IsDead(), c.fallen);
        ASSERT_EQ(PostedCount(), c.posted);
        if (c.posted == 1) {
            EXPECT_EQ(IdOf(PostedBattleRecords().back()), 730);
            EXPECT_EQ(u->GetActionState(), GPMoveObject::kDeadState);
        }
    }
    // A hit entry's fall names the caster.
    GPMoveObject* caster = Ally(1, 10, 10, 100);
    GPMoveObject* target = Enemy(2, 10, 10, 100);
    EXPECT_TRUE(GCPacketParser::GetInstance().ApplyEntryDamage(caster, target, 1, 120, true));
    ASSERT_EQ(PostedCount(), 1);
    // In the 730 the fallen unit is at 10 and the one who felled it at 18.
    EXPECT_EQ(U64At(PostedBattleRecords().back(), 10), target->GetUID());
    EXPECT_EQ(U64At(PostedBattleRecords().back(), 18), caster->GetUID());
}

TEST_F(BattleComputationTest, EachHitSpendsOneBarrierChargeAndTheLastEndsTheBarrier) {
    // The three ways damage reaches a unit. Each handles the barriers for itself, so each is
    // checked against both kinds.
    enum class Via { Hit, Direct, Entry };
    struct Case {
        const char* name;
        Via via;
        uint32_t barrier; // the barrier's effect kind: 469 (kind 31) or 471 (kind 33)
        int32_t charges;
        int32_t left;
        bool ended;
        bool shown; // effect 520
    };
    const Case cases[] = {
        {"a hit spends a kind-31 charge", Via::Hit, kBarrierModule, 2, 1, false, true},
        {"a hit spends the last kind-31 charge", Via::Hit, kBarrierModule, 1, 0, true, true},
        {"direct damage spends the last kind-31 charge", Via::Direct, kBarrierModule, 1, 0, true, true},
        {"direct damage spends a kind-33 charge", Via::Direct, kHitBarrierModule, 2, 1, false, true},
        {"direct damage spends the last kind-33 charge", Via::Direct, kHitBarrierModule, 1, 0, true, true},
        {"a hit spends the last kind-33 charge", Via::Hit, kHitBarrierModule, 1, 0, true, true},
        {"an entry spends the last kind-33 charge", Via::Entry, kHitBarrierModule, 1, 0, true, true},
        {"an entry leaves the kind-31 charge to its caller", Via::Entry, kBarrierModule, 1, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GPMoveObject* caster = Ally(1, 10, 10, 100);
        GPMoveObject* u = Enemy(1, 10, 10, 1000);
        const int kind = c.barrier == kBarrierModule ? 31 : 33;
        // Starts the effect, which raises the counter and stores the charges. The module added
        // next puts the abnormal into the list, which is where it can later be ended. The
        // assertion on the counter shows that the second step does not count again.
        GCPacketParser::GetInstance().ApplyAbnormalEffect(u, static_cast<int>(c.barrier), c.charges, 0, 0);
        u->AddAbnormal(GPMDBManager::GetInstance().FindSkillModule(c.barrier), 0);
        ASSERT_EQ(u->GetAbnormalCount(kind), 1);
        // The counter runs on through the cases, as the game is not reset between them, so the
        // test compares the difference.
        const uint32_t shownBefore = game->GetShownEffectCount();
        switch (c.via) {
        case Via::Hit:
            GCPacketParser::GetInstance().ApplyHitDamage(u, 1, 10, true);
            break;
        case Via::Direct:
            GCPacketParser::GetInstance().ApplyDirectDamage(u, 10, 1);
            break;
        case Via::Entry:
            GCPacketParser::GetInstance().ApplyEntryDamage(caster, u, 1, 10, true);
            break;
        }
        // The damage handed in is already final. The barrier gives up a charge but does not soften
        // the 10 here; nullifying belongs to the computation of the attack.
        EXPECT_EQ(u->GetHP(), 990);
        EXPECT_EQ(kind == 31 ? u->GetAbnormalKind31Charges() : u->GetAbnormalKind33Charges(), c.left);
        EXPECT_EQ(u->GetAbnormalList().empty(), c.ended);
        EXPECT_EQ(u->GetAbnormalCount(kind), c.ended ? 0 : 1);
        // A hit shows its own effect besides the barrier's.
        EXPECT_EQ(game->GetShownEffectCount() - shownBefore,
                  (c.via == Via::Hit ? 1u : 0u) + (c.shown ? 1u : 0u));
    }
}

TEST_F(BattleComputationTest, ANormalHitOnAKindThirtyOneBarrierSpendsOneChargeAndTheLastEndsIt) {
    GPMoveObject* attacker = PooledEnemy(1, 10, 10, 1000);
    GPMoveObject* target = PooledEnemy(2, 10, 10, 1000);
    GCPacketParser::GetInstance().ApplyAbnormalEffect(target, static_cast<int>(kBarrierModule), 2, 0, 0);
    target->AddAbnormal(GPMDBManager::GetInstance().FindSkillModule(kBarrierModule), 0);
    // The melee hit as the attack animation reports it: attacker and target at 6..29.
    uint8_t hit[30] = {30, 0, 460 & 0xff, 460 >> 8, 0, 0};
    const uint32_t unitType = 2;
    const uint64_t attackerUID = attacker->GetUID();
    const uint64_t targetUID = target->GetUID();
    std::memcpy(hit + 6, &unitType, 4);
    std::memcpy(hit + 10, &attackerUID, 8);
    std::memcpy(hit + 18, &unitType, 4);
    std::memcpy(hit + 22, &targetUID, 8);
    for (const int32_t left : {1, 0}) {
        // The packet carries no damage. The handler takes the hit kind and the amount that are
        // pending on the attacker, so both are set again before each hit.
        attacker->SetPendingHitKind(1);
        attacker->SetPendingDamage(10);
        GCPacketParser::OnPacket460(GPPacketView(hit, sizeof hit));
        EXPECT_EQ(target->GetAbnormalKind31Charges(), left);
        EXPECT_EQ(target->GetAbnormalCount(31), left > 0 ? 1 : 0) << "the last charge ends the barrier";
    }
}

TEST_F(BattleComputationTest, EnemySkillIsCastWithItsReducedCooldown) {
    GCClientManager::GetInstance().SetGameTimeMs(5000);
    Ally(1, 100, 100, 1000);
    GPMoveObject* caster = Enemy(1, 100, 100, 1000);
    // The second number is the time at which the skill is ready. 1000 lies before the game time of
    // 5000, so the skill can be cast at once.
    caster->GetSkillCoolTime()->GetEntry(0)->Set(kAttackSkill, 1000);
    caster->GetSkillCoolTime()->SetValue(25);
    {
        ScriptedDraws draws(std::vector<int>(20, 99));
        ASSERT_TRUE(GCPacketParser::RunSkillPhase(user, game));
    }
    const GPSkillCoolTime* entry = caster->GetSkillCoolTime()->GetEntry(0);
    // 20 s x 1000 - 25 % x 20 x 10 ms
    EXPECT_EQ(entry->GetCoolTime(), 15000u);
    // The new ready time is the game time plus the reduced cooldown: 5000 + 15000. That is also
    // why the second RunSkillPhase below finds nothing to cast.
    EXPECT_EQ(entry->GetReadyTime(), 20000u);
    EXPECT_EQ(BattleState::GetSkillSide(game), 2u);
    ASSERT_EQ(PostedCount(), 2);
    const std::vector<uint8_t>& result = PostedBattleRecords()[0];
    EXPECT_EQ(IdOf(result), 610);
    ASSERT_EQ(result.size(), 3111u);
    EXPECT_EQ(U64At(result, 10), caster->GetUID());
    EXPECT_EQ(U32At(result, 18), kAttackSkill);
    EXPECT_EQ(U32At(result, 26), 11u);
    EXPECT_EQ(IdOf(PostedBattleRecords()[1]), 700);
    // Nothing ready any more: no side casts.
    EXPECT_FALSE(GCPacketParser::RunSkillPhase(user, game));
}

TEST_F(BattleComputationTest, ReservedSkillWithoutTargetsIsDropped) {
    GCClientManager::GetInstance().SetGameTimeMs(5000);
    GPMoveObject* hero = Ally(1, 100, 100, 1000);
    game->ReserveSkill(hero->GetUID(), static_cast<int32_t>(kAttackSkill), 5);
    // The hero does not hold the skill: it counts as ready, and no enemy stands to be hit.
    ScriptedDraws draws(std::vector<int>(10, 99));
    EXPECT_FALSE(GCPacketParser::RunSkillPhase(user, game));
    EXPECT_EQ(game->GetReservedSkillCount(), 0);
    // The skill side is set to the own side even though the cast came to nothing. The reservation
    // is gone too, so it is not tried again.
    EXPECT_EQ(BattleState::GetSkillSide(game), 1u);
    EXPECT_EQ(PostedCount(), 0);
}

TEST_F(BattleComputationTest, HealChoiceFollowsTheHPThresholds) {
    struct Case {
        const char* name;
        int32_t hpA, hpB;
        uint32_t cast; // 0: nothing used
        int draws;     // a pick draws only when it is asked
    };
    // Max HP is 100, so the HP values are percentages. The third row has two members below 70 like
    // the second, but without one below 50 no heal is considered.
    const Case cases[] = {
        {"one member below 50 percent heals itself first", 40, 100, kSelfHeal, 0},
        {"two members below 70 percent take the area heal", 40, 60, kAreaHeal, 1},
        {"below 70 but none below 50: no heal, and no attack skill", 60, 60, 0, 0},
    };
    user->SetAutoBattle(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game->Reset();
        GCClientManager::GetInstance().SetGameTimeMs(5000);
        GPMoveObject* a = Ally(1, 100, 100, 100);
        GPMoveObject* b = Ally(2, 100, 100, 100);
        Enemy(1, 100, 100, 100);
        a->SetHP(c.hpA);
        b->SetHP(c.hpB);
        // The first hero holds the self heal and the area heal, and the second the heal for the
        // weakest. All three are ready, so the HP values alone decide which is cast.
        a->GetSkillCoolTime()->GetEntry(0)->Set(kSelfHeal, 1000);
        a->GetSkillCoolTime()->GetEntry(1)->Set(kAreaHeal, 1000);
        b->GetSkillCoolTime()->GetEntry(0)->Set(kHeal, 1000);
        ScriptedDraws draws(std::vector<int>(20, 0));
        EXPECT_EQ(GCPacketParser::RunSkillPhase(user, game), c.cast != 0);
        // The number of draws shows which route was taken: the self heal is settled without a
        // pick, and the area heal asks for one.
        EXPECT_EQ(draws.Drawn(), c.draws);
        PostedCount();
        if (c.cast != 0) {
            ASSERT_FALSE(PostedBattleRecords().empty());
            EXPECT_EQ(U32At(PostedBattleRecords()[0], 18), c.cast);
        } else {
            EXPECT_TRUE(PostedBattleRecords().empty());
        }
        EXPECT_EQ(BattleState::GetSkillSide(game), 1u);
    }
}

TEST_F(BattleComputationTest, AReviveSkillIsLeftForAFallenAllyWhoseOwnTriggeredReviveWillStillRun) {
    struct Case {
        const char* name;
        uint32_t fallenTemplate;
        int slotRuns;
        bool cast;
    };
    // The skill is held back as long as the fallen unit can still get up by itself. Run counts of
    // 0 and 1 for hero 1062 give false and true, while hero 1063 may repeat and stays false after
    // one run.
    const Case cases[] = {
        {"its triggered revive has not run yet", 1062, 0, false},
        {"it ran once and may not repeat", 1062, 1, true},
        {"it ran once and may repeat", 1063, 1, false},
    };
    user->SetAutoBattle(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game->Reset();
        GCClientManager::GetInstance().SetGameTimeMs(5000);
        GPMoveObject* caster = Ally(1, 100, 100, 100);
        GPMoveObject* fallen = Ally(2, 100, 100, 100, c.fallenTemplate);
        // HP 0 alone does not make a unit fallen, as the damage test shows, so the dead state is
        // set as well.
        fallen->SetHP(0);
        fallen->SetActionState(GPMoveObject::kDeadState);
        for (int i = 0; i < c.slotRuns; ++i) {
            fallen->IncSkillCounter(1);
        }
        caster->GetSkillCoolTime()->GetEntry(0)->Set(kReviveSkill, 1000);
        ScriptedDraws draws(std::vector<int>(20, 0));
        EXPECT_EQ(GCPacketParser::RunSkillPhase(user, game), c.cast);
        PostedCount();
        if (c.cast) {
            ASSERT_FALSE(PostedBattleRecords().empty());
            EXPECT_EQ(U32At(PostedBattleRecords()[0], 18), kReviveSkill);
        } else {
            EXPECT_TRUE(PostedBattleRecords().empty());
        }
    }
}

TEST_F(BattleComputationTest, AutoBattleHoldsBackASkillWhileItsOwnLastingEffectIsOnTheCaster) {
    struct Case {
        const char* name;
        uint32_t heldModule;
        bool cast;
    };
    const Case cases[] = {
        {"the buff's own kind-2 module seals it and the caster's later skill", kSelfBuffModule, false},
        {"another skill's module whose effect value names the buff does not", kOtherSkillsBuffModule, true},
        {"an indirection module of the buff does not", kSelfBuffLinkModule, true},
    };
    user->SetAutoBattle(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game->Reset();
        GCClientManager::GetInstance().SetGameTimeMs(5000);
        GPMoveObject* hero = Ally(1, 100, 100, 100);
        Enemy(1, 100, 100, 100);
        // The buff is in the first entry and the attack in the second, both ready. The first row
        // expects no cast at all, so the held buff stops the attack behind it too; in the other
        // rows the buff goes first.
        hero->GetSkillCoolTime()->GetEntry(0)->Set(kSelfBuff, 1000);
        hero->GetSkillCoolTime()->GetEntry(1)->Set(kAttackSkill, 1000);
        ASSERT_EQ(hero->AddAbnormal(GPMDBManager::GetInstance().FindSkillModule(c.heldModule), 0), 1);
        ScriptedDraws draws(std::vector<int>(20, 0));
        EXPECT_EQ(GCPacketParser::RunSkillPhase(user, game), c.cast);
        PostedCount();
        if (c.cast) {
            ASSERT_FALSE(PostedBattleRecords().empty());
            EXPECT_EQ(U32At(PostedBattleRecords()[0], 18), kSelfBuff);
        } else {
            EXPECT_TRUE(PostedBattleRecords().empty());
        }
    }
}

// Hit kind 1 is damage and 5 a heal, and kind 0 with an effect kind gives an entry that is
// neither, such as the revive 203. A uid other than 0 replaces the target's own, to name a unit
// that does not exist.
GPPacketDataSkillEffect HitEntry(const GPMoveObject* target, uint8_t hitKind, uint32_t amount,
                                 uint32_t effectKind = 0, uint64_t uid = 0) {
    GPPacketDataSkillEffect e;
    e.Set(target->GetType(), uid != 0 ? uid : target->GetUID(), hitKind, amount, 0, 0, effectKind, 0, 0, 0, 0,
          0, 0);
    return e;
}

TEST_F(BattleComputationTest, StoredSlotHitsLandInOrderAndSkipWhatCannotLand) {
    struct Case {
        const char* name;
        int slot;
        bool revivePending;
        int32_t hp1; // after the walk
        int32_t hp2;
        uint32_t charges1;
    };
    // In the first two rows 100 - 30 = 70 and 50 + 20 = 70, with the unknown uid in between
    // changing nothing. In the third 100 - 10 = 90, then the revive entry ends the walk and the
    // heal for the second unit is not given.
    const Case cases[] = {
        {"damage and heal land, an unknown target is skipped", 2, false, 70, 70, 0},
        {"the special list lands the same way", 999, false, 70, 70, 0},
        {"a revive entry stops the walk once the caster's item revive is pending", 1, true, 90, 50, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game->Reset();
        GPMoveObject* caster = Ally(1, 10, 10, 100);
        GPMoveObject* first = PooledEnemy(1, 10, 10, 100);
        GPMoveObject* second = PooledEnemy(2, 10, 10, 100);
        second->SetHP(50);
        std::vector<GPPacketDataSkillEffect> entries;
        if (c.revivePending) {
            caster->SetReviveHPPercent(50);
            entries = {HitEntry(first, 1, 10), HitEntry(second, 0, 0, 203), HitEntry(first, 1, 10),
                       HitEntry(second, 5, 20)};
        } else {
            entries = {HitEntry(first, 1, 30), HitEntry(first, 1, 30, 0, 424242), HitEntry(second, 5, 20)};
        }
        for (const GPPacketDataSkillEffect& e : entries) {
            // 999 is not a skill slot but stands for the caster's separate list of pending
            // entries, which has its own way in and its own count.
            if (c.slot == 999) {
                caster->AddPendingEffectEntry(&e);
            } else {
                caster->AddSkillEffectEntry(c.slot, &e);
            }
        }
        GCPacketParser::GetInstance().ApplySlotHits(caster, c.slot);
        EXPECT_EQ(first->GetHP(), c.hp1);
        EXPECT_EQ(second->GetHP(), c.hp2);
        // The stored entries are gone even when the walk stopped early, so what was left over
        // cannot land later.
        EXPECT_EQ(caster->GetPendingEffectCount(), 0);
        EXPECT_EQ(caster->GetSkillEffectCount(c.slot == 999 ? 1 : c.slot), 0);
        // The next case makes units with the same uids, so these leave the pool first. Otherwise
        // an entry could find a unit of an earlier case.
        GCUnitObjectPool::GetInstance().RemoveAndRelease(static_cast<GCUnitObject*>(first), true);
        GCUnitObjectPool::GetInstance().RemoveAndRelease(static_cast<GCUnitObject*>(second), true);
    }
}

TEST_F(BattleComputationTest, TriggerSlotHitsLandOnlyTheSlotsOfThatTrigger) {
    GPMoveObject* caster = Ally(1, 10, 10, 100);
    GPMoveObject* target = PooledEnemy(1, 10, 10, 100);
    target->IncAbnormalCount(31);
    target->SetAbnormalKind31Charges(2);
    // The first number is the trigger and the second the slot. Trigger 6 stands on slot 2 and
    // trigger 3 on slot 1, so applying trigger 6 lands one hit of 25 and leaves the entry of slot
    // 1 stored.
    caster->SetSkillSlotTrigger(6, 2);
    caster->SetSkillSlotTrigger(3, 1);
    const GPPacketDataSkillEffect hit = HitEntry(target, 1, 25);
    caster->AddSkillEffectEntry(1, &hit);
    caster->AddSkillEffectEntry(2, &hit);
    GCPacketParser::GetInstance().ApplyTriggerSlotHits(caster, 6);
    EXPECT_EQ(target->GetHP(), 75);
    // The barrier of the target gave one charge for the hit.
    EXPECT_EQ(target->GetAbnormalKind31Charges(), 1);
    EXPECT_EQ(caster->GetSkillEffectCount(1), 1);
    EXPECT_EQ(caster->GetSkillEffectCount(2), 0);
    // Nothing stored, nothing lands; a slot outside 1..3 and 999 is refused.
    GCPacketParser::GetInstance().ApplySlotHits(caster, 2);
    GCPacketParser::GetInstance().ApplySlotHits(caster, 4);
    EXPECT_EQ(target->GetHP(), 75);
}

TEST_F(BattleComputationTest, FallenUnitsPermanentAurasEndUnlessAMateKeepsThem) {
    struct Case {
        const char* name;
        bool mateOfSameHero;
        bool answer;
        size_t allyLeft;
        size_t enemyLeft;
    };
    const Case cases[] = {
        {"own side loses the kind-3 aura, the other side the kind-15 one", false, true, 0, 0},
        {"a living mate of the same hero keeps both", true, false, 1, 1},
    };
    const GPMDBSkillAbnormalTemplateS* ownAura = Data().FindSkillModule(301);
    const GPMDBSkillAbnormalTemplateS* otherAura = Data().FindSkillModule(311);
    ASSERT_NE(ownAura, nullptr);
    ASSERT_NE(otherAura, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        user->GetCurrentDeck()->Reset();
        user->GetEnemyDeck()->Reset();
        GPMoveObject* fallen = Ally(1, 10, 10, 100, 1030);
        // The aura check goes by the dead state. The mate of the same hero counts only because it
        // is alive, and it then keeps the aura on the enemy's side as well.
        fallen->SetActionState(GPMoveObject::kDeadState);
        GPMoveObject* mate = Ally(2, 10, 10, 100, c.mateOfSameHero ? 1030 : kPlainHero);
        GPMoveObject* enemy = Enemy(1, 10, 10, 100);
        mate->AddAbnormal(ownAura, 0);
        enemy->AddAbnormal(otherAura, 0);
        // The answer tells whether the auras were taken away. It is false when a mate keeps them
        // and also for a null unit.
        EXPECT_EQ(GCPacketParser::GetInstance().RemoveAurasOfFallenUnit(fallen), c.answer);
        EXPECT_EQ(mate->GetAbnormalList().size(), c.allyLeft);
        EXPECT_EQ(enemy->GetAbnormalList().size(), c.enemyLeft);
    }
    EXPECT_FALSE(GCPacketParser::GetInstance().RemoveAurasOfFallenUnit(nullptr));
}

TEST_F(BattleComputationTest, SideAurasRunAgainOnlyForTheirEffectKind) {
    GPMoveObject* reacting = Ally(1, 10, 10, 100, 1050);
    reacting->SetTriggerSkillSlot(1, 1);
    GPMoveObject* other = Ally(2, 10, 10, 100);
    Enemy(1, 10, 10, 100);
    // The call names the other hero, not the one that reacts. The search covers the whole side of
    // the given unit, so the skill of the first hero is found through its mate.
    EXPECT_FALSE(GCPacketParser::GetInstance().RerunSideAuras(other, 461));
    EXPECT_EQ(PostedCount(), 0);
    EXPECT_TRUE(GCPacketParser::GetInstance().RerunSideAuras(other, 460));
    ASSERT_GE(PostedCount(), 1);
    EXPECT_EQ(IdOf(PostedBattleRecords().front()), 600);
}

TEST_F(BattleComputationTest, TriggeredSkillTargetsFollowTargetAndTriggerKind) {
    struct Case {
        const char* name;
        uint32_t skill;
        int target; // 0 none, 1 an ally, 2 the enemy
        std::function<void(GPMoveObject*)> setup;
        bool used;
    };
    const Case cases[] = {
        {"a hit reaction needs the hitter", 40, 0, nullptr, false},
        {"a hit reaction lands on the hitter", 40, 2, nullptr, true},
        {"a lasting debuff is wasted on immunity 4", 40, 2, [](GPMoveObject* t) { t->IncImmunityCount(4); },
         false},
        {"a lasting debuff already held is not given again", 40, 2,
         [](GPMoveObject* t) { t->AddAbnormalTemplate(GPMDBManager::GetInstance().FindSkillModule(401)); },
         false},
        {"a battle-start side skill takes a given mate", 41, 1, nullptr, true},
        {"a battle-start side skill refuses a given enemy", 41, 2, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        user->GetCurrentDeck()->Reset();
        user->GetEnemyDeck()->Reset();
        GPMoveObject* caster = Ally(1, 10, 10, 100);
        GPMoveObject* mate = Ally(2, 10, 10, 100);
        GPMoveObject* enemy = Enemy(1, 10, 10, 100);
        // Rows with a setup name the enemy as target, so the setup is not handed a null pointer. A
        // new row with a setup needs a target too.
        GPMoveObject* target = c.target == 1 ? mate : c.target == 2 ? enemy : nullptr;
        if (c.setup) {
            c.setup(target);
        }
        EXPECT_EQ(GCPacketParser::GetInstance().RunTriggeredSkill(user, game, caster, target, 0, 999,
                                                                  static_cast<int32_t>(c.skill), 0),
                  c.used);
        // A refused skill must leave no packet behind, so the count is checked in both directions.
        ASSERT_EQ(PostedCount(), c.used ? 1 : 0);
        if (c.used) {
            EXPECT_EQ(IdOf(PostedBattleRecords().back()), 600);
        }
    }
}

TEST_F(BattleComputationTest, EnemyPlayersSummonTakesThatPlayersStatsAndEndsTheWalk) {
    ASSERT_TRUE(GCUnitObjectPool::GetInstance().Allocate(8));
    GPMoveObject* summoner = Enemy(1, 100, 100, 1000, 1156);
    summoner->SetSpecialMode(1);
    // The same draws as for an ordinary enemy summon. The first again gives 9510, but the summon
    // stops after one unit and the other three places stay empty.
    ScriptedDraws draws({3, 0, 1, 0});
    ASSERT_TRUE(GCPacketParser::SummonSubstitutes(user, game, summoner));
    ASSERT_NE(user->GetEnemyDeck()->GetHero(1), nullptr);
    EXPECT_EQ(user->GetEnemyDeck()->GetHero(1)->GetTemplateID(), 9510u);
    for (int slot = 2; slot < 5; ++slot) {
        EXPECT_EQ(user->GetEnemyDeck()->GetHero(slot), nullptr) << slot;
    }
}

// Modes 4 and 11 raise the own deck's attack by the given percent, else by the user's own mode buff, which no
// answer of the server fills; the buff skill of the other modes is likewise never set, so they gain nothing.
TEST_F(BattleComputationTest, TheModeBonusRaisesTheOwnAttackInModes4And11Only) {
    struct Case {
        uint32_t mode;
        int given;
        int32_t gain;
    };
    // With a base attack of 100 the gain equals the percentage. The given percent is tried in
    // modes 2 and 6 as well, to show that the mode and not the number decides.
    const Case cases[] = {{4, 25, 25}, {11, 25, 25}, {4, 0, 0}, {11, 0, 0},
                          {2, 25, 0},  {6, 25, 0},   {7, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " given " << c.given);
        // New units for each row, because the bonus is kept on the unit and an earlier gain would
        // still be there.
        GPMoveObject* ally = Ally(1, 100, 100, 1000);
        GPMoveObject* enemy = Enemy(1, 100, 100, 1000);
        user->SetPlayMode(c.mode);
        GCPacketParser::ApplyModeBonus(user, game, c.given, 0);
        EXPECT_EQ(ally->GetPassiveAttack(), c.gain);
        EXPECT_EQ(enemy->GetPassiveAttack(), 0);
    }
}

TEST_F(BattleComputationTest, LeaderBonusByJobGradeAndLevel) {
    struct Case {
        uint32_t templateID;
        int level;
        int32_t value;
    };
    // The values fit a base plus a tenth of it for each level above 30: 240 x 1.5 = 360 at 35, 240
    // x 2 = 480 at 40 and 40 x 1.1 = 44 at 31. Below 30 the base stays, as 40 at level 1 shows.
    const Case cases[] = {
        {1201, 30, 240}, {1201, 35, 360}, {1201, 40, 480}, {1202, 31, 44},
        {1202, 1, 40},   {1203, 30, 0},   {4242, 30, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.templateID << " at " << c.level);
        EXPECT_EQ(Game::GameManager::GetInstance().CalcHeroAbilityValue(c.templateID, c.level), c.value);
    }
    // A support leader raises the max HP of the own deck and refills it.
    GPMoveObject* a = Ally(1, 10, 10, 100);
    GCPacketParser::ApplyLeaderBonus(user->GetCurrentDeck(), nullptr, 1201, 30, 0);
    EXPECT_EQ(a->GetLeaderMaxHP(), 240);
    // The max HP rises by 240 above the 100 the hero was made with. Without the refill it would
    // enter the battle wounded.
    EXPECT_EQ(a->GetHP(), a->GetMaxHP());
}

TEST_F(BattleComputationTest, TutorialFirstWaveHasNoCriticalBlockOrFollowUps) {
    struct Case {
        const char* name;
        uint32_t step;
        int waves;
        uint32_t hitKind;
        uint32_t damage;
        bool followUp;
    };
    const Case cases[] = {
        {"outside the tutorial", 0, 0, 2, 90, true},
        {"tutorial event 1101 on the first wave", 1, 0, 1, 60, false},
        {"tutorial on a later wave", 1, 1, 2, 90, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game->Reset();
        // The tutorial step belongs to a singleton, so it is set for each row and put back to 0
        // after the loop for the tests that follow.
        Game::GameManager::GetInstance().GetTutorial().SetStep(c.step, 0);
        for (int i = 0; i < c.waves; ++i) {
            game->IncWaveIndex();
        }
        GPMoveObject* a = Ally(1, 100, 100, 1000);
        GPMoveObject* t = Enemy(1, 100, 100, 1000);
        a->SetBaseCritical(50);
        t->SetBaseCounterattack(100);
        // The rolls would give a critical of 90 and a queued counterattack, as the first and last
        // rows expect. On the first tutorial wave the same rolls must give a plain 60 and no
        // follow-up.
        const std::vector<uint8_t> p = Attack(a, {0, 99, 0, 99, 99});
        ASSERT_EQ(p.size(), 56u);
        EXPECT_EQ(U32At(p, 30), c.hitKind);
        EXPECT_EQ(U32At(p, 34), c.damage);
        EXPECT_EQ(game->HasActorPair(), c.followUp);
        game->ClearActorPair();
    }
    Game::GameManager::GetInstance().GetTutorial().SetStep(0, 0);
}

TEST_F(BattleComputationTest, SiegeBossNeverFallsToANormalAttackOrItsOwnReflection) {
    struct Case {
        const char* name;
        uint32_t playType;
        bool bossAttacks;
        uint8_t bossFalls;
    };
    const Case cases[] = {
        {"a heavy hit leaves the siege boss standing", 9, false, 0},
        {"the same unit outside the siege falls", 0, false, 1},
        {"its own reflection does not fell it", 9, true, 0},
        {"outside the siege the reflection fells it", 0, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game->Reset();
        game->SetStageID(kSiegeStage);
        // Two steps bring the battle to the wave in which the stage's boss counts as such.
        game->IncWaveIndex();
        game->IncWaveIndex();
        Game::PlayModuleManager::GetInstance().SetCurrentPlayType(c.playType);
        // The hero's blow is 5000 x 120 / 200 = 3000 against 50 HP. When the boss attacks, its 60
        // damage is reflected by half, and the 30 exceed its 10 HP. Either would fell an ordinary
        // unit.
        GPMoveObject* hero = Ally(1, c.bossAttacks ? 100 : 5000, 100, 1000);
        GPMoveObject* boss = Enemy(1, 100, 100, c.bossAttacks ? 10 : 50, 1004);
        if (c.bossAttacks) {
            hero->IncAbnormalCount(3);
            hero->SetAbnormalKind3Value(50);
        }
        const std::vector<uint8_t> p =
            c.bossAttacks ? Attack(boss, {99, 99, 99, 99, 99}) : Attack(hero, {99, 99, 99, 99, 99});
        ASSERT_EQ(p.size(), 56u);
        // Byte 38 reports the target's fall and byte 54 the attacker's, so the offset depends on
        // the part the boss plays.
        EXPECT_EQ(p[c.bossAttacks ? 54 : 38], c.bossFalls);
        EXPECT_EQ(boss->IsDead(), c.bossFalls);
    }
    Game::PlayModuleManager::GetInstance().SetCurrentPlayType(0);
}

// A siege or raid boss arms its combo attack at some combo counts, and the hits after it add that to its
// unbuffed attack: 1000 x n x the count's factor, dealt as attack x 120 / (100 + 100).
TEST_F(BattleComputationTest, ABossComboAttackRaisesItsLaterHits) {
    struct Case {
        const char* name;
        uint32_t stage;
        uint32_t playType;
        uint32_t templateID;
        std::vector<uint32_t> damages;
    };
    // An armed bonus works from the next hit on and replaces the previous one. For the siege boss
    // the third hit arms 1000 x 3 x 0.8 = 2400, so hits 4 and 5 deal 3400 x 0.6 = 2040; the fifth
    // arms 4000, giving 5000 x 0.6 = 3000.
    const Case cases[] = {
        {"siege boss: 0.8 at 3, 5, 7; 3 at 9, 6 at 10, 12 at 11",
         kSiegeStage,
         9,
         1004,
         {600, 600, 600, 2040, 2040, 3000, 3000, 3960, 3960, 16800, 36600, 79800}},
        {"raid boss: 0.7 at 3, 5, 7; 1 at 8, 2 at 9, 3 at 10",
         kRaidStage,
         17,
         kRaidBoss,
         {600, 600, 600, 1860, 1860, 2700, 2700, 3540, 5400, 11400, 18600, 18600}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game->Reset();
        game->SetStageID(c.stage);
        game->IncWaveIndex();
        game->IncWaveIndex();
        Game::PlayModuleManager::GetInstance().SetCurrentPlayType(c.playType);
        // The HP must outlast the row: the twelve hits of the siege boss add up to 153000.
        Ally(1, 100, 100, 1000000);
        GPMoveObject* boss = Enemy(1, 1000, 100, 1000, c.templateID);
        std::vector<uint32_t> damages;
        for (size_t hit = 0; hit < c.damages.size(); ++hit) {
            const std::vector<uint8_t> p = Attack(boss, {99, 99, 99, 99, 99});
            ASSERT_EQ(p.size(), 56u);
            damages.push_back(U32At(p, 34));
        }
        EXPECT_EQ(damages, c.damages);
        EXPECT_EQ(boss->GetComboCount(), static_cast<int32_t>(c.damages.size()));
    }
    Game::PlayModuleManager::GetInstance().SetCurrentPlayType(0);
}

// The stricter siege-boss limits hold where the guild's siege level at the castle viewed is 2, whatever the
// free entries left.
TEST_F(BattleComputationTest, TheStricterSiegeBossLimitsFollowTheSiegeLevelOfTheCastleViewed) {
    struct Case {
        const char* name;
        int32_t castleLevel;
        uint8_t siegeLevel;
        int32_t entriesLeft;
        int32_t reduction;
        int32_t lowestBonus;
    };
    // The rows separate the two possible causes. Level 2 with five entries left gives the strict
    // limits and level 1 with two entries left does not, so the entries have no say.
    const Case cases[] = {
        {"siege level 2", 3, 2, 5, 60, -40},
        {"siege level 1 with two entries left", 3, 1, 2, 20, -80},
        {"no castle viewed", 0, 2, 2, 20, -80},
    };
    Game::SiegeInfo& siege = Game::GameManager::GetInstance().GetSiegeInfo();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game->Reset();
        game->SetStageID(kSiegeStage);
        game->IncWaveIndex();
        game->IncWaveIndex();
        Game::PlayModuleManager::GetInstance().SetCurrentPlayType(9);
        user->SetPlayMode(4);
        uint8_t levels[Game::SiegeInfo::kLevelDataSize] = {};
        // The levels are stored by castle from index 0, so index 2 belongs to castle 3. With no
        // castle viewed the entry is there but is not used.
        levels[2] = c.siegeLevel;
        siege.SetSiegeLevels(0, levels, nullptr);
        siege.currentLevel = c.castleLevel;
        siege.remainingEntries = c.entriesLeft;
        GPMoveObject* boss = Enemy(1, 100, 100, 50, 1004);
        EXPECT_EQ(Manager().GetDefenceReduction(100, boss), c.reduction);
        int32_t bonus = -100;
        // The clamp works in place on a value well below both limits, so what comes back is the
        // lowest bonus allowed: -40 under the strict rule, -80 otherwise.
        Manager().ClampBonusPercent(bonus, boss);
        EXPECT_EQ(bonus, c.lowestBonus);
    }
    Game::PlayModuleManager::GetInstance().SetCurrentPlayType(0);
    user->SetPlayMode(0);
}

TEST_F(BattleComputationTest, DamageToTheRaidBossAddsToTheBattlesRaidDamage) {
    struct Case {
        const char* name;
        uint32_t playType;
        uint32_t templateID;
        int32_t damage;
        uint32_t added;
    };
    // The second row deals 150 to a boss with 100 HP and counts 100, since the surplus is not
    // damage done. The boss is recognised by template and play type together, and the last two
    // rows each lack one of them.
    const Case cases[] = {
        {"a hit on the raid boss", 17, kRaidBoss, 30, 30},
        {"a fall counts the HP it had", 17, kRaidBoss, 150, 100},
        {"another unit of the raid", 17, kPlainHero, 30, 0},
        {"the boss's template outside the raid play", 0, kRaidBoss, 30, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game->Reset();
        // The raid total is reset by a call of its own, so that each row starts from 0 and the
        // expected value is that of a single hit.
        game->ResetRaidDamage();
        game->SetStageID(kRaidStage);
        Game::PlayModuleManager::GetInstance().SetCurrentPlayType(c.playType);
        GPMoveObject* boss = Enemy(1, 10, 10, 100, c.templateID);
        GCPacketParser::GetInstance().ApplyDirectDamage(boss, c.damage, 1);
        EXPECT_EQ(game->GetRaidDamage(), c.added);
        EXPECT_EQ(game->IsRaidDamageChanged(), c.added != 0) << "the raid play counts up to the new total";
    }
    Game::PlayModuleManager::GetInstance().SetCurrentPlayType(0);
}

// 200 ticks of a 5-against-5 battle: the posted bytes depend on the seed alone.
class BattleReplayTest : public BattleComputationTest {
protected:
    // Resets the game and both decks, so two runs in one test start alike. The stats rise with the
    // slot, and critical, block, counterattack and attack speed are all in play, so the run passes
    // through many branches of the computation.
    std::vector<uint8_t> Run(uint64_t seed) {
        game->Reset();
        user->GetCurrentDeck()->Reset();
        user->GetEnemyDeck()->Reset();
        user->GetCurrentDeck()->SetFormation(2);
        user->GetEnemyDeck()->SetFormation(3);
        for (int slot = 1; slot <= 5; ++slot) {
            GPMoveObject* a = Ally(slot, 80 + 7 * slot, 40 + 3 * slot, 900);
            GPMoveObject* e = Enemy(slot, 70 + 9 * slot, 50 + 2 * slot, 950);
            a->SetBaseCritical(static_cast<int16_t>(10 + slot));
            a->SetBaseAttackSpeed(static_cast<int16_t>(5 * slot));
            e->SetBaseBlock(static_cast<int16_t>(8 + slot));
            e->SetBaseCounterattack(static_cast<int16_t>(4 * slot));
            e->SetBaseIntelligence(20);
        }
        // Seeded after the units are placed and before the turn order is built. A draw added
        // between this line and the first tick shifts the later ones and changes the bytes.
        GCRandom::Seed(seed);
        game->BuildTurnOrder(user->GetCurrentDeck(), user->GetEnemyDeck());
        std::vector<uint8_t> bytes;
        // The battle clock's local tick packet, as the frame's drain hands it to its handler.
        const uint8_t tickPacket[6] = {6, 0, 400 & 0xff, 400 >> 8, 0, 0};
        for (int tick = 0; tick < 200; ++tick) {
            GCPacketParser::OnPacket400(GPPacketView(tickPacket, sizeof(tickPacket)));
            // Called on each tick, so that the records read next are those of this tick and each
            // packet is appended once.
            PostedCount();
            for (const std::vector<uint8_t>& p : PostedBattleRecords()) {
                bytes.insert(bytes.end(), p.begin(), p.end());
            }
        }
        return bytes;
    }
};

// Folds the whole run into one number that can be written into the test. The byte is mixed in
// before the multiplication, which wraps modulo 2 to the 64th. Changing either constant changes
// the pinned value below.
uint64_t Fnv1a(const std::vector<uint8_t>& bytes) {
    uint64_t h = 1469598103934665603ULL;
    for (uint8_t b : bytes) {
        h = (h ^ b) * 1099511628211ULL;
    }
    return h;
}

TEST_F(BattleReplayTest, SameSeedSameBytesOtherSeedOtherBytes) {
    const std::vector<uint8_t> first = Run(7);
    const std::vector<uint8_t> again = Run(7);
    const std::vector<uint8_t> other = Run(8);
    // 26 bytes are enough for a 570, whose reason ends at byte 25. The bound of 5200 bytes keeps
    // the comparisons from passing on two empty or very short runs.
    ASSERT_GE(first.size(), 200u * 26u);
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
    // The fixed seed's battle, byte for byte: a change of any rule or roll order shows here.
    EXPECT_EQ(Fnv1a(first), 0xfe3baeb4852e5c8aULL) << std::hex << Fnv1a(first);
}

} // namespace
