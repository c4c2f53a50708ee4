// The battle sync's mode choice, star and tutorial-step rules, the unit and projectile motion with the
// notices it posts, and the frame driver of the game manager's network tick.
#include "Game/data/units/GCProjectile.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/ui/triggers/ViewRefreshCount.h"
#include "tests/Game/session/BattleSyncFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using BattleSyncBench::BattleSyncTest;
using BattleSyncBench::Posted;
using BattleSyncBench::SyncStage;
using Mode = GCClientManager::BattleSyncMode;

// The rows pin an order of tests as well as ranges. Stage 30005 with a tower top of 40000 is still
// the arena, so the arena is asked before the tower; 20500 with a tower top of 30000 is the tower,
// so the tower is asked before the siege. Moving one of these checks changes the mode of
// overlapping ids.
TEST(BattleSyncRulesTest, ModeSelectionTakesTheFirstMatchingRange) {
    struct Case {
        const char* name;
        uint32_t stage;
        uint32_t playMode;
        // The tops are inclusive: 10100 is still a tower floor when the top is 10100, and 19601
        // has no mode when the secret top is 19600.
        int towerTop;
        int secretTop;
        Mode mode;
    };
    // Most ranges are probed on both sides of an edge. The week dungeon rejects 40000 and takes
    // 40001 and 49999, and the raid takes just 50001 and 50002. The plain stage range is split in
    // two, below 10000 and above 100000, with 100000 itself in neither half.
    const Case cases[] = {
        {"skill preview beats every id", 30005, 5, 10100, 19600, GCClientManager::kSyncSkillPreview},
        {"skill preview on a stage", 1101, 5, 10100, 19600, GCClientManager::kSyncSkillPreview},
        {"arena inside the tower range", 30005, 2, 40000, 0, GCClientManager::kSyncArena},
        {"arena first id", 30000, 2, 0, 0, GCClientManager::kSyncArena},
        {"arena last id", 30010, 2, 0, 0, GCClientManager::kSyncArena},
        {"one above the arena with a lower tower top", 30011, 2, 10100, 19600, GCClientManager::kSyncNone},
        {"stage below 10000", 9999, 2, 10100, 19600, GCClientManager::kSyncStage},
        {"stage above 100000", 100001, 2, 10100, 19600, GCClientManager::kSyncStage},
        {"tower floor", 10050, 3, 10100, 19600, GCClientManager::kSyncTower},
        {"tower top itself", 10100, 3, 10100, 19600, GCClientManager::kSyncTower},
        {"secret floor", 19500, 3, 10100, 19600, GCClientManager::kSyncTower},
        {"secret first floor", 19001, 3, 10100, 19600, GCClientManager::kSyncTower},
        {"above the secret top", 19601, 3, 10100, 19600, GCClientManager::kSyncNone},
        {"below the secret first floor", 19000, 3, 10100, 19600, GCClientManager::kSyncNone},
        {"siege", 20000, 2, 10100, 19600, GCClientManager::kSyncSiege},
        {"siege last id", 29999, 2, 10100, 19600, GCClientManager::kSyncSiege},
        {"week dungeon", 40001, 7, 10100, 19600, GCClientManager::kSyncWeekDungeon},
        {"week dungeon below its range", 40000, 7, 10100, 19600, GCClientManager::kSyncNone},
        {"week dungeon last id", 49999, 7, 10100, 19600, GCClientManager::kSyncWeekDungeon},
        {"before the raid", 50000, 9, 10100, 19600, GCClientManager::kSyncNone},
        {"raid first id", 50001, 9, 10100, 19600, GCClientManager::kSyncRaid},
        {"raid", 50002, 9, 10100, 19600, GCClientManager::kSyncRaid},
        {"after the raid", 50003, 9, 10100, 19600, GCClientManager::kSyncNone},
        {"100000 itself is no stage", 100000, 2, 10100, 19600, GCClientManager::kSyncNone},
        {"a tower top above the siege takes it", 20500, 2, 30000, 0, GCClientManager::kSyncTower},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GCClientManager::SelectBattleSyncMode(c.stage, c.playMode, c.towerTop, c.secretTop), c.mode)
            << c.name;
    }
}

// The result is the better of the stars just earned and those already recorded. Stage 1101 after
// 600 s with 5 fallen would earn 1 on its own, as 120 s with 3 fallen does, but a record of 2
// lifts it to 2; a record of 1 does not hold back a run worth 3.
TEST(BattleSyncRulesTest, StarsComeFromTimeAndLosses) {
    struct Case {
        uint32_t stage;
        uint32_t seconds;
        int fallen;
        int recorded;
        uint32_t stars;
    };
    // With nobody fallen, time alone costs the third star: 1101 gives 3 at 59 s and 2 at 60 s,
    // while 2201 gives 3 at 119 s and 2 at 120 s. Stages 101, 4101, 9101 and 10101 earn nothing
    // themselves, so they return the record, 0 included.
    const Case cases[] = {
        {3107, 150, 1, 0, 2}, {3107, 240, 0, 0, 2}, {3107, 241, 4, 0, 1}, {1101, 59, 0, 0, 3},
        {1101, 60, 0, 0, 2},  {1101, 119, 2, 0, 2}, {1101, 120, 3, 0, 1}, {2201, 119, 0, 0, 3},
        {2201, 120, 0, 0, 2}, {1101, 600, 5, 2, 2}, {1101, 59, 0, 1, 3},  {101, 10, 0, 0, 0},
        {4101, 10, 0, 2, 2},  {9101, 10, 0, 0, 0},  {10101, 10, 0, 3, 3}, {2201, 250, 1, 0, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GCClientManager::ComputeStageStars(c.stage, c.seconds, c.fallen, c.recorded), c.stars)
            << c.stage << " in " << c.seconds << " s with " << c.fallen << " fallen";
    }
}

// A step is reported only while its flag is unset, and -1 means there is no step. In the rows that
// set a flag, its index equals the step id: 1210 gives 21 with clear flags and -1 once flag 21 is
// set.
TEST(BattleSyncRulesTest, TheTutorialStepOfAResultFollowsTheUnsetFlags) {
    struct Case {
        uint32_t stage;
        int setFlag;
        // Stage 1103 depends on this: it gives step 4 after a tutorial battle and -1 after an
        // ordinary one. It does not turn every stage into a step, since 1104 stays at -1.
        bool tutorialBattle;
        int32_t step;
    };
    const Case cases[] = {
        {1101, -1, false, 1},  {1102, -1, false, 2},  {1105, -1, false, 5},  {1106, -1, false, 9},
        {1108, -1, false, 16}, {1201, -1, false, 18}, {1205, -1, false, 19}, {1210, -1, false, 21},
        {1210, 21, false, -1}, {1101, 1, false, -1},  {1103, -1, false, -1}, {1103, -1, true, 4},
        {1103, 4, true, -1},   {1104, -1, true, -1},  {3107, -1, false, -1},
    };
    for (const Case& c : cases) {
        // Zeroed anew for each row, so a flag set by one row cannot hide the step of the next.
        uint8_t flags[100] = {};
        // -1 stands for no flag set; without this check it would write in front of the array.
        if (c.setFlag >= 0) {
            flags[c.setFlag] = 1;
        }
        EXPECT_EQ(GCClientManager::ComputeTutorialStepId(c.stage, flags, 100, c.tutorialBattle), c.step)
            << c.stage << " flag " << c.setFlag;
    }
}

// Ally states 3, 4, 5, 6 and 7 in one step each.
TEST_F(BattleSyncTest, AlliesStepTowardsTheirGoalsAndPostTheirArrivals) {
    struct Case {
        const char* name;
        uint32_t state;
        float startX;
        float goalX;
        // The time of the last step in milliseconds. The distance walked comes from the clock
        // minus this value: 200 ms at 10 per second is 2.0. A time after the clock must count as
        // zero, because an unsigned 5000 - 5300 would wrap to a huge span and put the unit at its
        // goal.
        uint32_t commandTime;
        // The target: 0 none, 1 a unit in range, 2 a hero, 3 a unit that left.
        int target;
        // Decides whether a critical approach (state 4) posts 530 and a dash (state 5) posts 630.
        // The normal approach (state 7) posts 451 even with 0 here.
        uint8_t notice;
        uint32_t endState;
        float endX;
        std::vector<uint16_t> posted;
    };
    const uint32_t now = 5000;
    // A step never passes the goal: 200 ms of walking covers 2.0, yet the row with its goal at 1.0
    // ends at exactly 1.0. Dash and return both cover 2.0 in 100 ms, which is 20 per second. State
    // 2 is standing, where the arrivals at a destination, the returns home and the approach that
    // lost its target end.
    const Case cases[] = {
        {"at its destination: arrives at once", 3, 2.0f, 2.0f, now, 0, 0, 2, 2.0f, {510}},
        {"no time passed: stays", 3, 0.0f, 5.0f, now, 0, 0, 3, 0.0f, {}},
        {"a command after the clock counts as no time", 3, 0.0f, 5.0f, now + 300, 0, 0, 3, 0.0f, {}},
        {"walks 10 per second", 3, 0.0f, 5.0f, now - 200, 0, 0, 3, 2.0f, {}},
        {"walks in", 3, 0.0f, 1.0f, now - 200, 0, 0, 2, 1.0f, {510}},
        {"normal approach in range", 7, 0.0f, 0.0f, now - 100, 1, 0, 8, 0.0f, {451}},
        {"critical approach without notice", 4, 0.0f, 0.0f, now - 100, 1, 0, 9, 0.0f, {}},
        {"critical approach with notice", 4, 0.0f, 0.0f, now - 100, 1, 1, 9, 0.0f, {530}},
        {"a hero target only renews the command", 7, 0.0f, 0.0f, now - 100, 2, 0, 7, 0.0f, {}},
        {"a target that left stops it", 7, 0.0f, 0.0f, now - 100, 3, 0, 2, 0.0f, {510}},
        {"dash arrives with notice", 5, 0.0f, 0.5f, now - 100, 0, 1, 10, 0.5f, {630}},
        {"dash arrives without notice", 5, 0.0f, 0.5f, now - 100, 0, 0, 10, 0.5f, {}},
        {"dash on the way", 5, 0.0f, 9.0f, now - 100, 0, 1, 5, 2.0f, {}},
        {"home at twice the walk", 6, 0.0f, 1.5f, now - 100, 0, 0, 2, 1.5f, {510}},
        {"home still ahead", 6, 0.0f, 9.0f, now - 100, 0, 0, 6, 2.0f, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one fixture and reuse uids 11 and 90, so what the previous row added has
        // to go first.
        RemoveCaseObjects({11}, {90});
        GCHero* hero = AddAlly(0, 1, 11, 0.0f, 0.0f);
        hero->SetPosition(c.startX, 0.0f, 0.0f);
        hero->SetDestination(c.goalX, 0.0f, 0.0f);
        hero->SetActionState(c.state);
        hero->SetCommandTime(c.commandTime);
        hero->SetMoveDistance(20.0f);
        hero->SetAttackRange(1.0f);
        // 7 differs from the 1 that a finished walk sends, so the flag byte of notice 510 tells
        // the two kinds of stop apart.
        hero->SetMoveFlag(7);
        if (c.state == 4 || c.state == 7) {
            // Placed 0.5 away, inside the attack range of 1.0 set above, so the approach can turn
            // into an attack in this very step.
            GCUnitObject* target = AddUnit(90, 0.5f, 0.0f);
            target->SetSecondSpeed(0.5f);
            if (c.target == 3) {
                // The hero's attack state below still names uid 90, so the update looks for a unit
                // that is no longer in the pool. The pointer must not be used after this call.
                GCUnitObjectPool::GetInstance().RemoveAndRelease(target, true);
            }
            // The attack commands set the state, target and notice together.
            hero->SetAttackState(c.target == 2 ? 1 : 2, 90, c.commandTime, c.notice);
            // SetAttackState has just put its own state in place, so the state under test is
            // written again after it.
            hero->SetActionState(c.state);
        } else if (c.state == 5) {
            // No unit 90 is added for a dash. It runs to its destination, and notice 630 takes the
            // target type and uid from this attack state.
            hero->SetAttackState(2, 90, c.commandTime, c.notice);
            hero->SetActionState(c.state);
        }
        m_clients.UpdateAllyMovement(now);
        const std::vector<Posted> posted = TakeQueued();
        EXPECT_EQ(Ids(posted), c.posted);
        EXPECT_EQ(hero->GetActionState(), c.endState);
        EXPECT_NEAR(hero->GetPositionX(), c.endX, 1e-4);
        EXPECT_EQ(hero->GetPositionY(), 0.0f);
        if (!posted.empty() && posted[0].id == 510) {
            // The walk ends with flag 1, any other stop with the march flag.
            ASSERT_GE(posted[0].bytes.size(), 19u);
            EXPECT_EQ(posted[0].bytes[18], c.state == 3 ? 1 : 7);
        }
        if (c.state == 7 || c.state == 4) {
            // Without the renewal the next frame would count the same time again. It holds for the
            // hero target too, which posts nothing and does not move: its command time goes from
            // 4900 to 5000.
            EXPECT_EQ(hero->GetCommandTime(), now) << "every approach step renews the command time";
        }
        if (!posted.empty() && posted[0].id != 510) {
            // Attacker type and uid, target type and uid.
            EXPECT_EQ(ReadAt<uint32_t>(posted[0], 6), 1u);
            EXPECT_EQ(ReadAt<uint64_t>(posted[0], 10), 11u);
            EXPECT_EQ(ReadAt<uint32_t>(posted[0], 18), 2u);
            EXPECT_EQ(ReadAt<uint64_t>(posted[0], 22), 90u);
        }
    }
}

TEST_F(BattleSyncTest, TheFirstUnitHomeEndsTheRunningTurnAndLaterOnesChangeNothing) {
    GCHero* first = AddAlly(0, 1, 11, 0.0f, 0.0f);
    GCHero* second = AddAlly(0, 2, 12, 3.0f, 0.0f);
    for (GCHero* hero : {first, second}) {
        // Half a unit from home is less than the 2.0 a return covers in the 100 ms between 900 and
        // 1000, so both heroes arrive in the same update.
        hero->SetPosition(hero->GetHomePositionX() + 0.5f, 0.0f, 0.0f);
        hero->SetReturnState(hero->GetHomePositionX(), 0.0f, 0.0f);
        hero->SetCommandTime(900);
    }
    SyncStage()->SetGameType(12);
    // A value the update could not produce itself, so the check below shows that the deadline was
    // really replaced.
    m_clients.SetActionDeadline(7);
    m_clients.UpdateAllyMovement(1000);
    EXPECT_EQ(SyncStage()->GetGameType(), 11u);
    // The arrival clock plus 600 ms: 1000 + 600. The phase goes from 12 to 11 in the same step.
    EXPECT_EQ(m_clients.GetActionDeadline(), 1600u);
    EXPECT_EQ(Ids(TakeQueued()), (std::vector<uint16_t>{510, 510}));

    // A unit home outside a running turn leaves phase and deadline alone.
    first->SetPosition(0.5f, 0.0f, 0.0f);
    first->SetReturnState(0.0f, 0.0f, 0.0f);
    first->SetCommandTime(1500);
    // Both heroes are home by now and the phase is already 11. Were the turn ended again, the
    // deadline would become 2000 + 600 = 2600 instead of staying 1600.
    m_clients.UpdateAllyMovement(2000);
    EXPECT_EQ(SyncStage()->GetGameType(), 11u);
    EXPECT_EQ(m_clients.GetActionDeadline(), 1600u);
}

TEST_F(BattleSyncTest, OtherUnitsStepByAscendingUid) {
    struct Case {
        const char* name;
        uint32_t state;
        uint64_t targetUID;
        bool heroThere;
        // Goes into the unit flag. With 1, a dead unit (state 11) posts 230 and moves to state 12;
        // with 0 it stays in state 11 and posts nothing.
        uint8_t removedOnDeath;
        uint32_t endState;
        std::vector<uint16_t> posted;
    };
    const Case cases[] = {
        {"arrives with flag 0", 3, 0, false, 0, 2, {510}},
        {"hero in range", 7, 11, true, 0, 8, {451}},
        {"target uid 0 stops it", 7, 0, true, 0, 2, {510}},
        {"target hero gone", 4, 11, false, 0, 2, {510}},
        {"dead and removed on death", 11, 0, false, 1, 12, {230}},
        {"dead and kept", 11, 0, false, 0, 11, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RemoveCaseObjects({11}, {90});
        if (c.heroThere) {
            AddAlly(0, 1, 11, 0.5f, 0.0f)->SetSecondSpeed(0.5f);
        }
        GCUnitObject* unit = AddUnit(90, 0.0f, 0.0f);
        // The goal equals the position, so the state 3 row arrives without having to walk.
        unit->SetDestination(0.0f, 0.0f, 0.0f);
        unit->SetAttackRange(1.0f);
        // Must not be 0, because an arrival sends flag 0 while a lost target sends this march
        // flag.
        unit->SetMoveFlag(5);
        unit->SetUnitFlag(c.removedOnDeath);
        if (c.state == 4 || c.state == 7) {
            unit->SetAttackState(1, c.targetUID, 4000, 0);
        }
        // Comes after SetAttackState, which sets a state of its own and would otherwise decide
        // what the row tests.
        unit->SetActionState(c.state);
        unit->SetCommandTime(4000);
        m_clients.UpdateUnitMovement(5000);
        const std::vector<Posted> posted = TakeQueued();
        EXPECT_EQ(Ids(posted), c.posted);
        EXPECT_EQ(unit->GetActionState(), c.endState);
        if (c.state == 3) {
            ASSERT_FALSE(posted.empty());
            ASSERT_GE(posted[0].bytes.size(), 19u);
            EXPECT_EQ(posted[0].bytes[18], 0);
            EXPECT_EQ(unit->GetCommandTime(), 4000u) << "an arrival does not renew the command time";
        } else if (!posted.empty() && posted[0].id == 510) {
            ASSERT_GE(posted[0].bytes.size(), 19u);
            EXPECT_EQ(posted[0].bytes[18], 5) << "a lost target stops with the march flag";
        }
        if (!posted.empty() && posted[0].id == 230) {
            // Notice 230 has its uid right at byte 6, unlike 510, where the uid starts at byte 10.
            EXPECT_EQ(ReadAt<uint64_t>(posted[0], 6), 90u);
        }
    }

    // Three arrivals: the notices come by uid.
    GCUnitObjectPool::GetInstance().RemoveAndRelease(GCUnitObjectPool::GetInstance().Find(90, true), true);
    // Added as 73, 71, 72, so neither the order of insertion nor its reverse would pass as
    // ascending.
    for (uint64_t uid : {73u, 71u, 72u}) {
        GCUnitObject* unit = AddUnit(uid, 1.0f, 0.0f);
        unit->SetMoveState(1.0f, 0.0f, 0.0f);
    }
    m_clients.UpdateUnitMovement(5000);
    std::vector<uint64_t> order;
    for (const Posted& p : TakeQueued()) {
        order.push_back(ReadAt<uint64_t>(p, 10));
    }
    EXPECT_EQ(order, (std::vector<uint64_t>{71, 72, 73}));
}

// A flight moves by the time since its launch stamp. On reaching the target point it queues notice
// 470 but keeps its pool record, because the notice carries the flight's id and its handler still
// needs the record.
TEST_F(BattleSyncTest, AFlightPostsItsHitOnArrivalAndStaysUntilTheHandlerTakesIt) {
    GCProjectilePool& pool = GCProjectilePool::GetInstance();
    struct Case {
        const char* name;
        float speed;
        float targetX;
        bool arrives;
        float endX;
    };
    // The 200 ms from launch to clock at speed 10 give 2.0 of travel: enough for a target at 1.0,
    // not for one at 5.0. The second row ends at x = 2.0 although the height changes by 2 as well,
    // so height uses up none of the step; along the slanted line x would be about 1.86.
    const Case cases[] = {
        {"reaches the target point", 10.0f, 1.0f, true, 1.0f},
        {"on the way", 10.0f, 5.0f, false, 2.0f},
        {"speed 0 never arrives", 0.0f, 1.0f, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GCProjectile* flight = pool.Acquire(true);
        ASSERT_NE(flight, nullptr);
        // The start point, the target point and the speed, then one more value. The target height
        // of 3 is checked again on arrival.
        const float path[GCProjectile::kFlightValueCount] = {0.0f, 1.0f, 0.0f,    c.targetX,
                                                             3.0f, 0.0f, c.speed, 0.0f};
        // Each value differs from the others, so a field that ends up in the wrong place of the
        // notice fails its check.
        const float values[GCProjectile::kHitFloatCount] = {21.0f, 22.0f, 23.0f, 24.0f};
        const uint8_t bytes[GCProjectile::kHitByteCount] = {31, 32, 33, 34, 35, 36};
        flight->Set(5, 1, 0x1122334455ull, 2, 0x66778899ull, path, 7, 400, 401, 8, 9, values, bytes);
        flight->SetID(44);
        flight->SetLaunchTime(4800);
        // From here the pool holds the record under id 44; the row must take it out again before
        // the next one adds the same id.
        ASSERT_TRUE(pool.Add(flight, true));
        m_clients.UpdateProjectileFlights(5000);
        const std::vector<Posted> posted = TakeQueued();
        EXPECT_NEAR(flight->GetPositionX(), c.endX, 1e-4);
        EXPECT_EQ(pool.Find(44, true), flight) << "the record stays in the pool";
        if (c.arrives) {
            ASSERT_EQ(Ids(posted), (std::vector<uint16_t>{470}));
            const Posted& hit = posted[0];
            // The last byte read below is 64, so this size has to hold before the offsets may be
            // used.
            ASSERT_EQ(hit.bytes.size(), 65u);
            EXPECT_EQ(ReadAt<uint32_t>(hit, 6), 1u);
            EXPECT_EQ(ReadAt<uint64_t>(hit, 10), 0x1122334455ull);
            EXPECT_EQ(ReadAt<uint32_t>(hit, 18), 2u);
            EXPECT_EQ(ReadAt<uint64_t>(hit, 22), 0x66778899ull);
            EXPECT_EQ(hit.bytes[30], 7);
            EXPECT_EQ(ReadAt<uint32_t>(hit, 31), 400u);
            EXPECT_EQ(ReadAt<uint32_t>(hit, 35), 401u);
            EXPECT_EQ(hit.bytes[39], 9) << "the skip-reactions flag: the hit is not the last";
            // The floats travel as whole numbers: 21.0f arrives as the integer 21, not as its
            // float bit pattern. Four of them fill bytes 40 to 55.
            EXPECT_EQ(ReadAt<uint32_t>(hit, 40), 21u);
            EXPECT_EQ(ReadAt<uint32_t>(hit, 52), 24u);
            EXPECT_EQ(hit.bytes[56], 31);
            EXPECT_EQ(hit.bytes[58], 33);
            // The flight's id sits between the hit bytes, after the first three and before the
            // last two.
            EXPECT_EQ(ReadAt<uint32_t>(hit, 59), 44u);
            EXPECT_EQ(hit.bytes[63], 35);
            EXPECT_EQ(hit.bytes[64], 36);
            EXPECT_FLOAT_EQ(flight->GetPositionY(), 3.0f);
        } else {
            EXPECT_TRUE(posted.empty());
            // The stamp moves even at speed 0. If it stayed at 4800, the next update would count
            // these 200 ms a second time.
            EXPECT_EQ(flight->GetLaunchTime(), 5000) << "the time stamp follows the clock";
        }
        // The pool is a singleton that outlives the test, so a record left here would reach later
        // rows and tests.
        pool.RemoveAndRelease(flight, true);
    }
}

TEST_F(BattleSyncTest, TheWaveDisplayStartsOncePerWaveNearTheLine) {
    struct Case {
        const char* name;
        uint32_t stage;
        uint32_t phase;
        float distance;
        bool shows;
    };
    // The distance limit is inclusive: 10.0 shows the display and 10.5 does not. Phases 5, 30 and
    // 43 allow it and phase 4 does not, and the arena stage is refused even in phase 5.
    const Case cases[] = {
        {"marching party near its line", 1101, 5, 10.0f, true},
        {"still far", 1101, 5, 10.5f, false},
        {"tutorial march", 1101, 30, 3.0f, true},
        {"second raid party", 50001, 43, 3.0f, true},
        {"not while the party is sent", 1101, 4, 3.0f, false},
        {"not in the arena", 30001, 5, 3.0f, false},
        {"siege stages show it", 20001, 5, 3.0f, true},
    };
    for (const Case& c : cases) {
        SyncStage()->SetStageID(c.stage);
        SyncStage()->SetGameType(c.phase);
        // The mark stays set once the display has shown, so each row has to clear it to see its
        // own result.
        SyncStage()->SetWaveDisplayShown(false);
        m_clients.TriggerWaveDisplay(c.distance, SyncStage());
        EXPECT_EQ(SyncStage()->IsWaveDisplayShown(), c.shows) << c.name;
    }
}

TEST_F(BattleSyncTest, TheMarchCallsTheWaveDisplayOnEveryFrameButItShowsOnce) {
    GCHero* hero = AddAlly(0, 1, 11, 0.0f, 0.0f);
    hero->SetPosition(-12.0f, 0.0f, 0.0f);
    hero->SetMoveState(0.0f, 0.0f, 0.0f);
    // The first frame at 1100 then counts 100 ms, which is one unit of walking.
    hero->SetCommandTime(1000);
    SyncStage()->SetGameType(5);
    std::vector<bool> shown;
    for (uint32_t clock = 1100; clock <= 1500; clock += 100) {
        m_clients.UpdateAllyMovement(clock);
        shown.push_back(SyncStage()->IsWaveDisplayShown());
        // Nothing else may clear the byte while the march lasts.
    }
    // -12 + 1 = -11 is 11 from home; -10 is the first step within 10.
    EXPECT_EQ(shown, (std::vector<bool>{false, true, true, true, true}));
    // After five frames the hero stands at -7, still on its way home, so no arrival notice may
    // have been queued.
    EXPECT_TRUE(TakeQueued().empty());
}

TEST_F(BattleSyncTest, TheNetworkTickRunsTheStepsOnlyWhileTheSyncRunsUnpaused) {
    // Slot 1 stands and takes the scripted turn; slot 2 walks; one enemy stands.
    AddAlly(0, 1, 10, 3.0f, 0.0f);
    GCHero* hero = AddAlly(0, 2, 11, 0.0f, 0.0f);
    m_user->GetEnemyDeck()->AddHero(1, AddUnit(90, 9.0f, 0.0f));
    struct Case {
        const char* name;
        bool active;
        bool paused;
        bool moves;
    };
    const Case cases[] = {
        {"running", true, false, true},
        {"paused", true, true, false},
        {"not started", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log of handled packets is emptied so that the counts below belong to this row alone.
        BattleSyncBench::GetBench().handled.clear();
        hero->SetPosition(-5.0f, 0.0f, 0.0f);
        hero->SetMoveState(0.0f, 0.0f, 0.0f);
        // Stamped with the bench clock, so that just the 100 ms of the coming frame count: -5 +
        // 1.0 = -4.
        hero->SetCommandTime(static_cast<uint32_t>(m_clockMs));
        if (c.active) {
            m_clients.StartBattleSync();
            SyncStage()->SetGameType(11);
        } else {
            m_clients.StopBattleSync();
        }
        m_clients.SetBattleSyncPaused(c.paused);
        // A packet already queued is handled whatever the sync does.
        GPPacket510 stop;
        // Uid 999 belongs to none of the units set up here, so handling this stop does not disturb
        // the positions being checked.
        stop.Set(2, 999, 0);
        ASSERT_TRUE(
            GCPacketParser::GetInstance().PushPacket(stop.GetBytes(), stop.GetSize(), GCPacketSource::Local));
        Frame(100);
        EXPECT_FLOAT_EQ(hero->GetPositionX(), c.moves ? -4.0f : -5.0f);
        // Exactly one also shows that the walking hero posted no arrival of its own; it is still 4
        // from home.
        EXPECT_EQ(CountHandled(510), 1u);
        // In phase 11 with both sides standing and no deadline the driver posts a turn.
        EXPECT_EQ(CountHandled(400), c.moves ? 1u : 0u);
        EXPECT_EQ(SyncStage()->GetGameType(), c.moves ? 12u : 11u);
        // The row that is not started sets no phase itself and expects 11, so it relies on this
        // reset, as it does on the enemy standing again below.
        SyncStage()->SetGameType(11);
        m_user->GetEnemyDeck()->GetHero(0)->SetActionState(2);
    }
}

// A phase that stays as it was shows that no machine acted on it. Stage 30011 in phase 20 stays at
// 20 and posts no leave notice, while 30010, the last arena id, goes to 0 and posts one.
TEST_F(BattleSyncTest, TheDriverRunsTheMachineOfTheModeOrTheTutorials) {
    struct Case {
        const char* name;
        uint32_t stage;
        uint32_t playMode;
        Game::PlayType playType;
        uint32_t phase;
        uint32_t next;
    };
    // Phase 35 moves on only in the tutorial machine, phase 1 to 11 only in the skill preview, phase 20
    // posts the leave notice in the stage and arena machines.
    const Case cases[] = {
        {"arena ignores a tutorial phase", 30005, 2, 0, 35, 35},
        {"the tutorial play overrides the arena", 30005, 2, 10, 35, 11},
        {"the tutorial play overrides a stage", 1101, 2, 10, 35, 11},
        {"skill preview starts with a turn check", 1101, 5, 0, 1, 11},
        {"a stage leaves the battle", 1101, 2, 0, 20, 0},
        {"the arena leaves the battle", 30010, 2, 0, 20, 0},
        {"no machine above the arena ids", 30011, 2, 0, 20, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_clients.StartBattleSync();
        m_clients.SetBattleSyncPaused(false);
        SyncStage()->SetStageID(c.stage);
        SyncStage()->SetGameType(c.phase);
        // Requested in every row, the one without a machine included: the refresh belongs to the
        // driver's own first step and must not depend on the mode.
        SyncStage()->SetViewRefreshRequested(true);
        m_user->SetPlayMode(c.playMode);
        // The play type lives in a singleton, so each row sets it; otherwise the tutorial type 10
        // would carry over into the rows after it.
        Game::PlayModuleManager::GetInstance().SetCurrentPlayType(c.playType);
        BattleSyncBench::GetBench().handled.clear();
        Frame(100);
        EXPECT_EQ(SyncStage()->GetGameType(), c.next);
        EXPECT_FALSE(SyncStage()->IsViewRefreshRequested()) << "the driver refreshes the views and clears it";
        EXPECT_EQ(CountHandled(391), c.phase == 20 && c.next == 0 ? 1u : 0u);
    }
}

// A hero leaving the turn order marks it removed; the next frame of the sync refreshes the views once and
// clears the mark. An enemy unit's fall asks for no refresh.
TEST_F(BattleSyncTest, AFallenHerosRemovalHasTheSyncRefreshTheViewsOnce) {
    struct Case {
        const char* name;
        bool hero;
        uint64_t refreshes;
    };
    const Case cases[] = {{"a fallen hero", true, 1}, {"a fallen enemy unit", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_clients.StartBattleSync();
        m_clients.SetBattleSyncPaused(false);
        // A stage id of no machine: only the sync's own first step runs.
        SyncStage()->SetStageID(30011);
        // The cast gives both branches of the choice the same pointer type.
        GPDeck* deck = c.hero ? static_cast<GPDeck*>(m_user->GetCurrentDeck()) : m_user->GetEnemyDeck();
        GPMoveObject* unit = nullptr;
        if (c.hero) {
            unit = AddAlly(0, 1, 501, -5.0f, 0.0f);
        } else {
            unit = AddUnit(601, 5.0f, 0.0f);
            ASSERT_EQ(m_user->GetEnemyDeck()->AddHero(1, unit), 1);
        }
        ASSERT_NE(unit, nullptr);
        // The order has to be built first, because it is the hero's removal from it that sets the
        // mark.
        SyncStage()->BuildTurnOrder(m_user->GetCurrentDeck(), m_user->GetEnemyDeck());
        SyncStage()->RemoveDeadObject(deck, unit);
        // The counter runs on through the whole program, so only its difference across the two
        // frames means anything.
        const uint64_t before = Game::GetUIViewContentRefreshCount();
        Frame(100);
        // The second frame proves that the mark was cleared: if it were still set, the hero row
        // would count 2 refreshes instead of 1.
        Frame(100);
        EXPECT_EQ(Game::GetUIViewContentRefreshCount() - before, c.refreshes);
        EXPECT_EQ(SyncStage()->GetHeroRemoved(), 0);
        // The deck lets go of unit 601 before the unit itself is removed, so it keeps no pointer
        // to a released object.
        m_user->GetEnemyDeck()->Reset();
        RemoveCaseObjects({501}, {601});
    }
}

TEST_F(BattleSyncTest, ResumedPlayTakesTheBattleSpeedOfTheUser) {
    // Only 1 and 2 are taken as they are; 0 and the values above 2 tried here give factor 4.
    const std::pair<uint8_t, double> cases[] = {{2, 2.0}, {1, 1.0}, {0, 4.0}, {3, 4.0}, {4, 4.0}};
    for (const auto& [speed, factor] : cases) {
        m_user->SetBattleSpeed(speed);
        m_clients.ApplyBattleSpeed();
        // A uint8_t would be streamed as a character, so it is widened to show as a number.
        EXPECT_DOUBLE_EQ(m_manager.GetGameSpeed(), factor) << static_cast<int>(speed);
    }
}

} // namespace
