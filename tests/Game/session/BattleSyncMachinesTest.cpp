// The battle phase machines walked frame by frame: the stage battle through the game manager's network
// tick up to its report on a game server at 127.0.0.1, and the tower, siege, week-dungeon, arena, raid and
// tutorial machines step by step with the real plays, models and tutorial controller.
#include "Game/data/records/GPStageProgress.h"
#include "Game/plays/ArenaModel.h"
#include "Game/plays/ArenaPlay.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/plays/RaidPlay.h"
#include "Game/plays/SiegeWarfarePlay.h"
#include "Game/plays/tutorial/Tutorial.h"
#include "Game/protocol/battle/GPPacket720.h"
#include "Game/session/GameNetClient.h"
#include "tests/Game/handlers/PacketBuilder.h"
#include "tests/Game/session/BattleSyncFixture.h"
#include "devworld/GameServerPeer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using BattleSyncBench::BattleSyncTest;
using BattleSyncBench::EnemySetup;
using BattleSyncBench::GetBench;
using BattleSyncBench::Posted;
using BattleSyncBench::SyncStage;
using TestSupport::GameServerPeer;

// The machine a frame runs in place of the mode selection.
enum class Machine { Stage, Tower, Siege, WeekDungeon, Arena, Raid, Tutorial };

// Passes one frame's clock to the single sync function the test names. The network tick would pick
// the function from the current battle mode; naming it here lets a test drive a machine without
// setting that mode up. The switch has no default, so a new enumerator needs its own case or its
// frames would pass with no machine run at all.
void RunSyncMachine(Machine machine, uint32_t clock) {
    GCClientManager& clients = GCClientManager::GetInstance();
    switch (machine) {
    case Machine::Stage:
        clients.SyncStageBattle(clock);
        break;
    case Machine::Tower:
        clients.SyncTowerBattle(clock);
        break;
    case Machine::Siege:
        clients.SyncSiegeBattle(clock);
        break;
    case Machine::WeekDungeon:
        clients.SyncWeekDungeonBattle(clock);
        break;
    case Machine::Arena:
        clients.SyncArenaBattle(clock);
        break;
    case Machine::Raid:
        clients.SyncRaidBattle(clock);
        break;
    case Machine::Tutorial:
        clients.SyncTutorialBattle(clock);
        break;
    }
}

// Plays made current without their scene work.
class SyncSiegePlay : public Game::SiegeWarfarePlay {
public:
    void OnPlayModuleLoaded() override {}
    // Records the shift instead of moving a scene. The vector keeps call order, so comparing it
    // with a list checks both the distance and how often a wave change asked for one.
    void OnNextWave(float dx) override { waveShifts.push_back(dx); }
    std::vector<float> waveShifts;
};

// Registers the play under the siege type before switching to that type, because ChangePlay names
// only the type and not the object. The returned pointer refers to the same play the manager now
// holds, so a test can read wave HP or the recorded shifts from it after a frame.
Engine::PointerTo<SyncSiegePlay> MakeSyncSiegePlayCurrent() {
    Engine::PointerTo<SyncSiegePlay> siege;
    siege.Create();
    Game::PlayModuleManager& plays = Game::PlayModuleManager::GetInstance();
    plays.SetPlay(Game::SiegeWarfarePlay::kType, siege);
    plays.ChangePlay(Game::SiegeWarfarePlay::kType, false, false, true);
    return siege;
}

class BattleMachineTest : public BattleSyncTest {
protected:
    // One frame as the network tick runs it, with the given machine in place of the mode selection.
    void MachineFrame(Machine machine, uint32_t stepMs = 100) {
        // Time moves before anything else in the frame, so a deadline the machine sets is measured
        // from the new value. That is why tests compare deadlines with m_clockMs plus a duration
        // after the call, not with the time before it.
        m_clockMs += stepMs;
        const uint32_t clock = static_cast<uint32_t>(m_clockMs);
        m_clients.SetTimeMs(clock);
        m_clients.SetGameTimeMs(clock);
        // Allies, units and projectiles each move in their own step, and the packets a step posted
        // are handled before the next one starts. The machine therefore sees the results of this
        // frame's movement. Handling everything only at the end would delay those results by a
        // frame: a unit taken off in the unit step would still be in the pool when the turn check
        // runs.
        m_clients.UpdateAllyMovement(clock);
        m_manager.ProcessReceivedPackets();
        m_clients.UpdateUnitMovement(clock);
        m_manager.ProcessReceivedPackets();
        m_clients.UpdateProjectileFlights(clock);
        m_manager.ProcessReceivedPackets();
        RunSyncMachine(machine, clock);
        m_manager.ProcessReceivedPackets();
        BattleSyncBench::NoteBattleSyncPhase(SyncStage()->GetGameType());
    }
    // Tests the phase before every frame, so it runs nothing when the phase is already reached and
    // stops on the first frame that reaches it. The limit turns a stuck machine into a false
    // result instead of an endless loop: 400 frames of 100 ms are 40 seconds of battle time.
    bool RunMachineUntil(Machine machine, uint32_t phase, int maxFrames = 400) {
        for (int i = 0; i < maxFrames && SyncStage()->GetGameType() != phase; ++i) {
            MachineFrame(machine);
        }
        return SyncStage()->GetGameType() == phase;
    }
    // Drops a machine directly into a phase. The phase is set after StartBattleSync because that
    // call leaves the battle at its own first phase, 1 in the stage walk. Clearing both records
    // last makes later counts and id lists cover only what happens from here on. The waves and the
    // extra handler of the bench are kept.
    void StartAt(uint32_t phase) {
        m_clients.StartBattleSync();
        SyncStage()->SetGameType(phase);
        GetBench().trail.clear();
        GetBench().handled.clear();
    }
    // Fells every unit in the five places by action state alone and skips empty places. HP is left
    // as it was and the units stay in their pool, which matters to checks that wait for the
    // removal; those tests release the unit themselves.
    void KillAll(GCDeck* deck) {
        for (int slot = 0; slot < 5; ++slot) {
            if (GPMoveObject* unit = deck->GetHero(slot)) {
                unit->SetActionState(11);
            }
        }
    }
    // Ids in handling order from the given index on. A test stores handled.size() as a mark before
    // a frame and passes it here afterwards; if nothing was handled in between, the result is
    // empty.
    std::vector<uint16_t> HandledSince(size_t first) const {
        std::vector<uint16_t> ids;
        const std::vector<Posted>& handled = GetBench().handled;
        for (size_t i = first; i < handled.size(); ++i) {
            ids.push_back(handled[i].id);
        }
        return ids;
    }
    // Searches from the back, so the newest packet with this id wins when there are several. The
    // pointer leads into the bench's vector: read it before the next frame can add to that vector
    // or StartAt clears it. Null means no such packet since the last clear, so tests that cannot
    // be sure assert on it first.
    const Posted* LastHandled(uint16_t id) const {
        const std::vector<Posted>& handled = GetBench().handled;
        for (auto it = handled.rbegin(); it != handled.rend(); ++it) {
            if (it->id == id) {
                return &*it;
            }
        }
        return nullptr;
    }
};

TEST_F(BattleMachineTest, ATwoWaveStageWalksItsPhasesAndReportsOnceToTheGameServer) {
    GameServerPeer peer;
    // The answer would leave for the result screens; this battle ends at the report.
    peer.SetStep(290, GameServerPeer::Step::Silent);
    m_clients.SetNetworkEnabled(true);
    ASSERT_TRUE(peer.Connect(GameNetClient::GetInstance()));

    AddAlly(0, 1, 11, -2.0f, 0.0f);
    // A hero who fell before: shown fallen at its home point, counted in the stars.
    AddAlly(0, 2, 12, -4.0f, 0.5f)->SetActionState(11);
    // One enemy per wave, the second ten units further on, so the party has to march between the
    // waves.
    GetBench().waves = {{EnemySetup{901, 10.0f, 0.0f}}, {EnemySetup{902, 20.0f, 0.0f}}};
    SyncStage()->SetWaveCount(2);
    m_clients.StartBattleSync();
    // Frames note a phase only after they have run, so the starting phase is put in by hand.
    // Without it the trail would begin at 3 instead of 1.
    GetBench().trail = {SyncStage()->GetGameType()};

    // Uses the fixture's own frames and not MachineFrame, so the selection of the stage machine by
    // the battle mode is part of what is walked here.
    ASSERT_TRUE(RunUntilPhase(19));
    // Each 11, 12, 11 is a turn check, a turn and the check after it, which finds the wave down
    // and goes on to 14. From 16 the first wave leads through 17 back to 4 for the next one, while
    // the last wave leads through 18 to 19. Phase 3 appears once, as only the first wave passes
    // it.
    const std::vector<uint32_t> expected = {1, 3, 4, 5, 8,  9,  10, 11, 12, 11, 14, 15, 16, 17,
                                            4, 5, 8, 9, 10, 11, 12, 11, 14, 15, 16, 18, 19};
    EXPECT_EQ(GetBench().trail, expected);
    // Phase 19 must be a resting place. If it acted on every frame, the counts of 760 here and of
    // report 290 at the end would rise above one.
    for (int i = 0; i < 5; ++i) {
        Frame();
    }
    EXPECT_EQ(SyncStage()->GetGameType(), 19u);
    EXPECT_EQ(CountHandled(760), 1u);
    EXPECT_EQ(CountHandled(270), 2u);
    EXPECT_TRUE(m_clients.GetSecondBattleFlag()) << "the final march hides the pause button";
    EXPECT_TRUE(SyncStage()->IsSpeedLocked()) << "the last wave's clear keeps the speed at 1.0";

    // The fallen hero was shown fallen at its home point when the party stood.
    const Posted* fallen = nullptr;
    // Takes the first 441 that carries action state 11 at offset 18; the living hero's notices
    // have another state there. The checks below then read the uid at offset 10 and the place from
    // offset 22 of the same packet.
    for (const Posted& p : GetBench().handled) {
        if (p.id == 441 && ReadAt<uint32_t>(p, 18) == 11) {
            fallen = &p;
            break;
        }
    }
    ASSERT_NE(fallen, nullptr);
    EXPECT_EQ(ReadAt<uint64_t>(*fallen, 10), 12u);
    EXPECT_FLOAT_EQ(ReadAt<float>(*fallen, 22), -4.0f);
    EXPECT_FLOAT_EQ(ReadAt<float>(*fallen, 30), 0.5f);

    // Both waves recorded who stood in each slot and who fell.
    for (int wave = 0; wave < 2; ++wave) {
        // The side slots count from 0 while AddAlly counts places from 1, so uid 11 at place 1 is
        // found in slot 0. The value is the uid and the flag marks the fallen; a place nobody held
        // stays at 0.
        EXPECT_EQ(SyncStage()->GetSideSlot(wave, 0)->value, 11u) << wave;
        EXPECT_EQ(SyncStage()->GetSideSlot(wave, 0)->flag, 0) << wave;
        EXPECT_EQ(SyncStage()->GetSideSlot(wave, 1)->value, 12u) << wave;
        EXPECT_EQ(SyncStage()->GetSideSlot(wave, 1)->flag, 1) << wave;
        EXPECT_EQ(SyncStage()->GetSideSlot(wave, 2)->value, 0u) << wave;
    }

    GameServerPeer::Packet report;
    ASSERT_TRUE(peer.WaitForPacket(290, &report));
    // Stage 1101 at once (3 time points) with one fallen hero (2 survivor points): two stars, 0 seconds.
    ASSERT_GE(report.bytes.size(), 158u);
    EXPECT_EQ(report.bytes[153], 2);
    // Starts at a value the report must not carry, so the 0 checked below can only come from the
    // packet. The four bytes are copied because offset 154 is not aligned for a 32-bit read.
    uint32_t seconds = 99;
    std::memcpy(&seconds, report.bytes.data() + 154, sizeof seconds);
    EXPECT_EQ(seconds, 0u);
    // Checked last, after the extra frames above, so a repeated report would have been counted.
    EXPECT_EQ(peer.Count(290), 1u);
}

TEST_F(BattleMachineTest, AStageDefeatPostsThePartyWipedOutNotice) {
    AddAlly(0, 1, 11, -2.0f, 0.0f);
    m_user->GetEnemyDeck()->AddHero(1, AddUnit(901, 10.0f, 0.0f));
    StartAt(11);
    KillAll(m_user->GetCurrentDeck());
    MachineFrame(Machine::Stage);
    EXPECT_EQ(SyncStage()->GetGameType(), 13u);
    ASSERT_NE(LastHandled(790), nullptr);
    // The number at offset 6 tells which kind of ending the notice announces: 2 here for the
    // stage, while the tower sends 3, the siege 4 and the tutorial 0.
    EXPECT_EQ(ReadAt<uint32_t>(*LastHandled(790), 6), 2u);
    EXPECT_EQ(m_clients.GetDefeatDeadline(), static_cast<uint32_t>(m_clockMs) + 3000);

    // Both sides down in one check: the enemies are tested first, so the wave counts as cleared.
    SyncStage()->SetGameType(11);
    // The unit leaves the pool before its record is felled. The turn check does not count a wave
    // as cleared while a unit is still pooled, and a release after the felling would reset the
    // state again. The deck still leads to the record, so KillAll can mark it.
    GCUnitObjectPool::GetInstance().RemoveAndRelease(GCUnitObjectPool::GetInstance().Find(901, true), true);
    KillAll(m_user->GetEnemyDeck());
    MachineFrame(Machine::Stage);
    EXPECT_EQ(SyncStage()->GetGameType(), 14u);
}

TEST_F(BattleMachineTest, TheTurnCheckWaitsForTheUnitDeadlineAndThePool) {
    AddAlly(0, 1, 11, -2.0f, 0.0f);
    GCUnitObject* enemy = AddUnit(901, 10.0f, 0.0f);
    m_user->GetEnemyDeck()->AddHero(1, enemy);
    StartAt(11);
    // With 100 ms frames the deadline of 150 falls between two of them: the first check runs at
    // 100 and is held, the second at 200 and posts the turn.
    m_clients.SetActionDeadline(static_cast<uint32_t>(m_clockMs) + 150);
    MachineFrame(Machine::Stage);
    EXPECT_EQ(SyncStage()->GetGameType(), 11u) << "the deadline holds the check";
    MachineFrame(Machine::Stage);
    EXPECT_EQ(SyncStage()->GetGameType(), 12u);

    // The wave fell, but its unit is still in the pool: the check waits for the removal.
    SyncStage()->SetGameType(11);
    enemy->SetActionState(11);
    MachineFrame(Machine::Stage);
    EXPECT_EQ(SyncStage()->GetGameType(), 11u);
    // The flag makes the unit step post the removal, and that packet is handled before the machine
    // runs. The same frame therefore finds the pool empty and moves on to 14.
    enemy->SetUnitFlag(1);
    MachineFrame(Machine::Stage);
    EXPECT_EQ(SyncStage()->GetGameType(), 14u) << "230 took it off in the unit step of the same frame";

    // Death animations hold phase 21 until none is pending.
    SyncStage()->SetGameType(21);
    // One pending entry is enough to hold the phase, and no time limit releases it in this test;
    // only clearing the entries does.
    SyncStage()->AddSkillDeadAnimationEnd(5, 2);
    MachineFrame(Machine::Stage);
    EXPECT_EQ(SyncStage()->GetGameType(), 21u);
    SyncStage()->ClearDeadAnimations();
    MachineFrame(Machine::Stage);
    EXPECT_EQ(SyncStage()->GetGameType(), 11u);
}

// Follows one floor from its start to a lost battle. The order of the steps matters, as each one
// continues from the phase, clock and records the last one left.
TEST_F(BattleMachineTest, TheTowerStartsItsFloorLateAndLeavesADefeatToThePartyScreen) {
    AddAlly(0, 1, 11, -2.0f, 0.0f);
    GetBench().waves = {{EnemySetup{901, 10.0f, 0.0f}}};
    SyncStage()->SetWaveCount(1);
    StartAt(1);
    const Machine tower = Machine::Tower;
    MachineFrame(tower);
    EXPECT_EQ(SyncStage()->GetGameType(), 3u);
    const uint32_t floorStart = m_clients.GetTowerFloorDeadline();
    EXPECT_EQ(floorStart, static_cast<uint32_t>(m_clockMs) + 5000);

    // Until the deadline nothing; then 320 on every call while no handler moves the phase.
    int frames = 0;
    // The machine acts only when the clock is past the deadline, not when it equals it. Set at
    // clock t, the deadline is t + 5000; the 50th frame lands exactly on it and does nothing, the
    // 51st at t + 5100 posts 320. That is why the clock may be at most 100 ms beyond the deadline
    // afterwards. The frame limit only guards against a packet that never comes.
    while (CountHandled(320) == 0 && frames++ < 100) {
        MachineFrame(tower);
    }
    EXPECT_GT(m_clockMs, floorStart);
    EXPECT_LE(m_clockMs, floorStart + 100u);
    MachineFrame(tower);
    MachineFrame(tower);
    EXPECT_EQ(CountHandled(320), 3u);

    // With the floor's handler the phase changes in the same frame: one more packet only.
    GetBench().extra = [](uint16_t id, const GPPacketView&) {
        if (id == 320) {
            BattleSyncBench::SpawnBattleSyncWave();
        }
    };
    MachineFrame(tower);
    EXPECT_EQ(CountHandled(320), 4u);
    EXPECT_EQ(SyncStage()->GetGameType(), 4u);

    // The party does not march: stop notices with flag 1.
    size_t mark = GetBench().handled.size();
    MachineFrame(tower);
    EXPECT_EQ(HandledSince(mark), (std::vector<uint16_t>{510}));
    ASSERT_FALSE(GetBench().handled.empty());
    ASSERT_GE(GetBench().handled.back().bytes.size(), 19u);
    EXPECT_EQ(GetBench().handled.back().bytes[18], 1);
    MachineFrame(tower);
    EXPECT_EQ(SyncStage()->GetGameType(), 8u);

    // The enemies stand where they are; the entry shows for 3000 ms at speed 1.0.
    mark = GetBench().handled.size();
    MachineFrame(tower);
    EXPECT_EQ(HandledSince(mark), (std::vector<uint16_t>{510, 770}));
    const Posted* entry = LastHandled(770);
    EXPECT_EQ(ReadAt<uint32_t>(*entry, 6), 2u);
    EXPECT_EQ(entry->bytes[10], 0);
    EXPECT_TRUE(SyncStage()->IsSpeedLocked());
    EXPECT_DOUBLE_EQ(m_manager.GetGameSpeed(), 1.0);
    EXPECT_EQ(SyncStage()->GetGameType(), 9u);
    const uint32_t entryEnd = m_clients.GetTowerEnemyDeadline();
    EXPECT_EQ(entryEnd, static_cast<uint32_t>(m_clockMs) + 3000);
    // Another strict deadline: 30 frames reach the 3000 ms exactly and the 31st passes it. The
    // lock has to be gone by then, or the battle would stay at 1.0 instead of returning to the
    // chosen speed.
    ASSERT_TRUE(RunMachineUntil(tower, 10));
    EXPECT_GT(m_clockMs, entryEnd);
    EXPECT_FALSE(SyncStage()->IsSpeedLocked());
    EXPECT_DOUBLE_EQ(m_manager.GetGameSpeed(), 2.0) << "battle speed 2";
    // Takes the machine from phase 10 to the turn check at 11, where the defeat below is found.
    MachineFrame(tower);

    // No unit deadline in the tower's turn check; a defeat waits 3000 ms on the frame clock, then 20.
    m_clients.SetActionDeadline(static_cast<uint32_t>(m_clockMs) + 100000);
    KillAll(m_user->GetCurrentDeck());
    MachineFrame(tower);
    EXPECT_EQ(SyncStage()->GetGameType(), 13u);
    EXPECT_EQ(ReadAt<uint32_t>(*LastHandled(790), 6), 3u);
    // The wait after the defeat ends in 20, and the frames after it must change nothing. The week
    // dungeon differs here: its phase 20 posts 391 and falls back to phase 0.
    ASSERT_TRUE(RunMachineUntil(tower, 20));
    EXPECT_GT(m_clockMs, m_clients.GetDefeatDeadline());
    for (int i = 0; i < 3; ++i) {
        MachineFrame(tower);
    }
    EXPECT_EQ(SyncStage()->GetGameType(), 20u);
    EXPECT_EQ(CountHandled(391), 0u) << "the tower does not leave by itself";
}

TEST_F(BattleMachineTest, TheSiegeBossEntersWithTheTimersShareAndEveryWaveReportsItsDamage) {
    MasterDataWriter w;
    // Names 777 as the boss template of this stage. A unit is treated as the siege boss when its
    // template id matches, so the other enemy gets id 5 and keeps its full HP.
    MasterData::AddStage(w, 20001, 0, 0).U32(654, 777);
    ASSERT_TRUE(Load(w));
    Engine::PointerTo<SyncSiegePlay> siege = MakeSyncSiegePlayCurrent();
    SyncStage()->SetStageID(20001);
    SyncStage()->SetWaveCount(1);
    // A quarter of the time is left, and the boss enters with the same share of its HP: 100000 *
    // 25 / 100 = 25000. With the other enemy's 300 the wave starts at 25300, the total the damage
    // is measured against.
    m_manager.SetTimerDuration(5, 100);
    m_manager.SetTimerRemaining(5, 25);

    struct Case {
        const char* name;
        bool alliesFall;
        int32_t bossHP;
        int32_t otherHP;
        int32_t bossDamage;
        uint32_t damage;
        bool won;
    };
    // Damage is the wave's starting total less the HP left, never below 0, plus the boss counter.
    // Third case: 25300 - 20100 = 5200. Fourth case: 30300 is left, more than the total, so the HP
    // part counts as 0 and only the 7 remain. The won case has nothing left and reports the whole
    // 25300.
    const Case cases[] = {
        {"lost untouched", true, 25000, 300, 0, 0, false},
        {"lost untouched, the boss hit", true, 25000, 300, 40, 40, false},
        {"lost after some damage", true, 20000, 100, 0, 5200, false},
        {"lost with the enemies healed above their total", true, 30000, 300, 7, 7, false},
        {"won", false, 0, 0, 0, 25300, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases reuse the same uids, so the objects of the last case leave their pools before
        // new ones are added. The deck is reset as well, or it would still hold the old records.
        RemoveCaseObjects({11}, {801, 802});
        m_user->GetEnemyDeck()->Reset();
        AddAlly(0, 1, 11, -2.0f, 0.0f);
        GCUnitObject* boss = AddUnit(801, 10.0f, 0.0f);
        boss->SetTemplateID(777);
        boss->SetBaseMaxHP(100000);
        boss->SetHP(100000);
        GCUnitObject* other = AddUnit(802, 12.0f, 0.0f);
        other->SetTemplateID(5);
        other->SetBaseMaxHP(300);
        other->SetHP(300);
        m_user->GetEnemyDeck()->AddHero(1, boss);
        m_user->GetEnemyDeck()->AddHero(2, other);
        // The counter can only be added to, and StartAt does not reset it. Adding the difference
        // sets it to the wanted value: going from 40 to 0 adds -40.
        SyncStage()->AddBossDamage(c.bossDamage - SyncStage()->GetBossDamage());

        StartAt(10);
        // This frame does two things the next one depends on: it cuts the boss to the timer's
        // share and then stores the wave's total. HP changed before it would become part of the
        // total instead of counting as damage.
        MachineFrame(Machine::Siege);
        EXPECT_EQ(boss->GetHP(), 25000);
        EXPECT_EQ(siege->GetWaveHP(0), 25300);
        EXPECT_EQ(SyncStage()->GetGameType(), 11u);

        // Set after the total is stored, so the difference is what the wave's report measures on
        // the next frame.
        boss->SetHP(c.bossHP);
        other->SetHP(c.otherHP);
        if (c.alliesFall) {
            KillAll(m_user->GetCurrentDeck());
        } else {
            // Released first: a release resets the record.
            GCUnitObjectPool::GetInstance().RemoveAndRelease(boss, true);
            GCUnitObjectPool::GetInstance().RemoveAndRelease(other, true);
            KillAll(m_user->GetEnemyDeck());
        }
        MachineFrame(Machine::Siege);
        EXPECT_EQ(SyncStage()->GetGameType(), 39u);
        EXPECT_EQ(m_manager.GetSiegeDamage(), c.damage);
        EXPECT_EQ(m_manager.IsSiegeWaveWon(), c.won);
        MachineFrame(Machine::Siege);
        EXPECT_EQ(SyncStage()->GetGameType(), 39u) << "the answer's handler leaves 39";
    }
}

// The server's answer to a wave's report acts on the verdict the report went out with: after a won wave the
// battle goes on to the wave-cleared steps, after a lost one it ends.
TEST_F(BattleMachineTest, TheAnswerToASiegeWaveReportGoesOnAfterAWonWaveAndEndsTheBattleAfterALostOne) {
    MasterDataWriter w;
    MasterData::AddStage(w, 20001, 0, 0).U32(654, 777);
    ASSERT_TRUE(Load(w));
    Engine::PointerTo<SyncSiegePlay> siege = MakeSyncSiegePlayCurrent();
    SyncStage()->SetStageID(20001);
    SyncStage()->SetWaveCount(2);
    // The whole time is left, so the timer's share plays no part here, and the single enemy is not
    // of the boss template either. Only the verdict differs between the cases.
    m_manager.SetTimerDuration(5, 100);
    m_manager.SetTimerRemaining(5, 100);

    struct Case {
        const char* name;
        bool won;
        uint32_t phase;
        size_t ends;
    };
    // Won comes both before and after lost, so a verdict carried over from the case before would
    // give the wrong phase. A lost wave stays at 39 and posts one ending notice.
    const Case cases[] = {{"won", true, 14, 0}, {"lost", false, 39, 1}, {"won again", true, 14, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RemoveCaseObjects({11}, {801});
        m_user->GetEnemyDeck()->Reset();
        AddAlly(0, 1, 11, -2.0f, 0.0f);
        GCUnitObject* enemy = AddUnit(801, 10.0f, 0.0f);
        ASSERT_NE(enemy, nullptr);
        enemy->SetTemplateID(5);
        enemy->SetBaseMaxHP(300);
        enemy->SetHP(300);
        m_user->GetEnemyDeck()->AddHero(1, enemy);

        StartAt(10);
        MachineFrame(Machine::Siege);
        ASSERT_EQ(SyncStage()->GetGameType(), 11u);
        if (c.won) {
            GCUnitObjectPool::GetInstance().RemoveAndRelease(enemy, true);
            KillAll(m_user->GetEnemyDeck());
        } else {
            KillAll(m_user->GetCurrentDeck());
        }
        MachineFrame(Machine::Siege);
        ASSERT_EQ(SyncStage()->GetGameType(), 39u);

        // The server's answer to the wave's report.
        PacketBuilder answer(1376, 12);
        // Pushed as if it came from the game server, because it stands for the answer to the
        // report the machine has just sent in phase 39.
        answer.U32(8, 50);
        ASSERT_TRUE(GCPacketParser::GetInstance().PushPacket(answer.Data(), answer.Size(),
                                                             GCPacketSource::GameServer));
        m_manager.ProcessReceivedPackets();
        // A second pass, so that a notice posted while the answer was handled, such as 790 after a
        // lost wave, is itself handled before the counts are taken.
        m_manager.ProcessReceivedPackets();
        EXPECT_EQ(SyncStage()->GetGameType(), c.phase);
        ASSERT_EQ(CountHandled(790), c.ends);
        if (c.ends != 0) {
            EXPECT_EQ(ReadAt<uint32_t>(*LastHandled(790), 6), 4u) << "the siege's own end";
        }
        // The verdict must be gone after a won wave too. If it stayed set, a later lost wave could
        // be answered as won.
        EXPECT_FALSE(m_manager.IsSiegeWaveWon()) << "the answer uses the verdict once";
    }
}

TEST_F(BattleMachineTest, HitsOnTheSiegeBossOfTheLastWaveCountInItsDamageReport) {
    MasterDataWriter w;
    MasterData::AddStage(w, 20002, 0, 0, 4).U32(654, 777);
    ASSERT_TRUE(Load(w));
    Engine::PointerTo<SyncSiegePlay> siege = MakeSyncSiegePlayCurrent();
    SyncStage()->SetStageID(20002);
    SyncStage()->SetWaveCount(3);
    // Two steps from the first wave reach index 2, the last of three.
    SyncStage()->IncWaveIndex();
    SyncStage()->IncWaveIndex();
    m_manager.SetTimerDuration(5, 100);
    m_manager.SetTimerRemaining(5, 25);

    struct Case {
        const char* name;
        std::vector<uint32_t> hits;
        uint32_t damage;
    };
    const Case cases[] = {
        {"one hit", {1200}, 1200},
        {"hits add up", {300, 40, 7}, 347},
    };
    // The counter belongs to the whole battle, so its value at the start is kept aside and added
    // to every expectation. The cases then expect 1200 and 1200 + 347 = 1547 on top of it.
    const int32_t before = SyncStage()->GetBossDamage();
    uint32_t earlier = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RemoveCaseObjects({11}, {801});
        m_user->GetEnemyDeck()->Reset();
        AddAlly(0, 1, 11, -2.0f, 0.0f);
        GCUnitObject* boss = AddUnit(801, 10.0f, 0.0f);
        ASSERT_NE(boss, nullptr);
        boss->SetTemplateID(777);
        boss->SetBaseMaxHP(100000);
        boss->SetHP(100000);
        m_user->GetEnemyDeck()->AddHero(1, boss);

        StartAt(10);
        MachineFrame(Machine::Siege);
        ASSERT_EQ(boss->GetHP(), 25000);
        // Each hit goes through the real parser and damage handler as a local packet and is
        // handled before the next is pushed. The boss's HP stays at 25000, so the HP part of the
        // damage is 0 and the report can only show the hits through the counter.
        for (uint32_t hit : c.hits) {
            GPPacket720 damage;
            damage.Set(2, 801, hit, 0);
            ASSERT_TRUE(GCPacketParser::GetInstance().PushPacket(damage.GetBytes(), damage.GetSize(),
                                                                 GCPacketSource::Local));
            m_manager.ProcessReceivedPackets();
        }
        EXPECT_EQ(boss->GetHP(), 25000) << "the siege boss takes no HP";

        KillAll(m_user->GetCurrentDeck());
        MachineFrame(Machine::Siege);
        ASSERT_EQ(SyncStage()->GetGameType(), 39u);
        // The battle's count runs on over the cases; the report carries all of it.
        earlier += c.damage;
        EXPECT_EQ(m_manager.GetSiegeDamage(), static_cast<uint32_t>(before) + earlier);
    }
}

TEST_F(BattleMachineTest, TheSiegeWaveDisplayLastsLongerBeforeTheThirdWave) {
    Engine::PointerTo<SyncSiegePlay> siege = MakeSyncSiegePlayCurrent();
    GCHero* hero = AddAlly(0, 1, 11, -2.0f, 0.0f);
    SyncStage()->SetStageID(20001);
    SyncStage()->SetWaveCount(3);
    struct Case {
        int wave;
        bool last;
        std::vector<uint16_t> posted;
        std::vector<float> shifts;
    };
    // The shift before the third wave is 34 instead of 30. On the last wave there is no 360 and no
    // shift, and a second 441 is posted in its place as the party marches off.
    const Case cases[] = {
        {1, false, {441, 360}, {30.0f}},
        {2, false, {441, 360}, {34.0f}},
        {2, true, {441, 441}, {}},
    };
    for (const Case& c : cases) {
        // The index only goes up, so the cases must be listed by rising wave. The last two share
        // index 2 and differ only in the last-wave mark set below.
        while (SyncStage()->GetWaveIndex() < static_cast<uint32_t>(c.wave)) {
            SyncStage()->AdvanceWave();
        }
        SyncStage()->SetLastWave(c.last);
        siege->waveShifts.clear();
        // The case before set the hero marching; standing idle again, he starts each case alike.
        hero->SetIdleState();
        StartAt(16);
        // A deadline of 0 has already passed, so phase 16 acts on the first frame. The flag is
        // cleared too: were it found set afterwards, the machine would have set it in this frame.
        m_clients.SetPhaseDeadline(0);
        m_clients.SetSecondBattleFlag(false, false);
        MachineFrame(Machine::Siege);
        EXPECT_EQ(HandledIds(), c.posted) << c.wave;
        EXPECT_EQ(SyncStage()->GetGameType(), c.last ? 18u : 17u);
        EXPECT_FALSE(m_clients.GetSecondBattleFlag()) << "the siege keeps its pause button";
        EXPECT_EQ(siege->waveShifts, c.shifts) << c.wave;
    }
}

TEST_F(BattleMachineTest, TheWeekDungeonUsesItsOwnNoticesAndWaitsForTheEnemiesToFall) {
    AddAlly(0, 1, 11, -2.0f, 0.0f);
    GetBench().waves = {{EnemySetup{901, 10.0f, 0.0f}}};
    SyncStage()->SetStageID(40001);
    SyncStage()->SetWaveCount(1);
    // Plays the part of the floor's handler for the week dungeon's own start notice 3073. As the
    // wave spawns during that frame, phase 4 follows at once and the notice goes out a single
    // time.
    GetBench().extra = [](uint16_t id, const GPPacketView&) {
        if (id == 3073) {
            BattleSyncBench::SpawnBattleSyncWave();
        }
    };
    StartAt(1);
    const Machine dungeon = Machine::WeekDungeon;
    MachineFrame(dungeon);
    EXPECT_EQ(HandledIds(), (std::vector<uint16_t>{3073}));
    EXPECT_EQ(SyncStage()->GetGameType(), 4u);

    // The reinforcement walks in without the banner; phase 7 has no step.
    AddAlly(0, 3, 0x7FFFFFFFFFFFFF00ull, 1.0f, 0.0f);
    StartAt(6);
    MachineFrame(dungeon);
    EXPECT_EQ(HandledIds(), (std::vector<uint16_t>{441}));
    for (int i = 0; i < 3; ++i) {
        MachineFrame(dungeon);
    }
    EXPECT_EQ(SyncStage()->GetGameType(), 7u);

    // The final march ends only once the enemies have fallen as well.
    StartAt(18);
    // Removes the enemy spawned at the start, so the living unit 950 is the only one left to hold
    // the final march.
    GCUnitObjectPool::GetInstance().RemoveAndRelease(GCUnitObjectPool::GetInstance().Find(901, true), true);
    m_user->GetEnemyDeck()->Reset();
    m_user->GetEnemyDeck()->AddHero(1, AddUnit(950, 10.0f, 0.0f));
    MachineFrame(dungeon);
    EXPECT_EQ(SyncStage()->GetGameType(), 18u);
    // Felled but still pooled, the unit no longer holds phase 18; here the state alone decides.
    // The frame before, with the unit standing, posted nothing, so the list below has just the one
    // 760.
    KillAll(m_user->GetEnemyDeck());
    MachineFrame(dungeon);
    EXPECT_EQ(SyncStage()->GetGameType(), 19u);
    EXPECT_EQ(HandledIds(), (std::vector<uint16_t>{760}));

    StartAt(14);
    MachineFrame(dungeon);
    ASSERT_FALSE(HandledIds().empty());
    EXPECT_EQ(HandledIds().front(), 3074);
    // The cleared wave records who stood in each slot, as in a stage; the reinforcement's place stays empty.
    EXPECT_EQ(SyncStage()->GetSideSlot(0, 0)->value, 11u);
    EXPECT_EQ(SyncStage()->GetSideSlot(0, 0)->flag, 0);
    // Slot 2 belongs to place 3, where the reinforcement stands. It is left out of the record
    // although a hero is there.
    EXPECT_EQ(SyncStage()->GetSideSlot(0, 2)->value, 0u);
    StartAt(20);
    MachineFrame(dungeon);
    EXPECT_EQ(HandledIds(), (std::vector<uint16_t>{391}));
    EXPECT_EQ(SyncStage()->GetGameType(), 0u);
}

// Sums each side's HP shares at time-out and compares the sums. The pools and decks are emptied
// between cases because uids and places are reused.
TEST_F(BattleMachineTest, TheArenaTimeOutGivesTiesToTheUserAndFellsTheLosers) {
    struct Side {
        int32_t hp;
        int32_t maxHP;
    };
    struct Case {
        const char* name;
        std::vector<Side> allies;
        std::vector<Side> enemies;
        bool won;
    };
    // The cases tell a sum of shares from other rules. First: 0.5 against 0.5 is a tie and the
    // user wins, though 50 HP stand against 100. Second: 1.0 against 0.6 + 0.6 = 1.2 is lost,
    // though the ally's average is higher. Third: 0.8 + 0.8 = 1.6 beats 3 * 0.5 = 1.5, so the
    // larger number of units does not decide.
    const Case cases[] = {
        {"equal sums", {{50, 100}}, {{100, 200}}, true},
        {"one ally at 100 % against two enemies at 60 %", {{100, 100}}, {{60, 100}, {600, 1000}}, false},
        {"two allies at 80 % against three enemies at 50 %",
         {{80, 100}, {8, 10}},
         {{5, 10}, {5, 10}, {5, 10}},
         true},
    };
    // With this flag the result 1348 is posted as a local packet, which is how the bench can count
    // it without a game server.
    m_manager.GetArenaModel().SetLocalResultFlag(true);
    SyncStage()->SetStageID(30001);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GCUnitObjectPool& pool = GCUnitObjectPool::GetInstance();
        // Clears whole uid ranges rather than the exact units, since the number of units changes
        // from case to case.
        for (uint64_t uid = 800; uid < 810; ++uid) {
            pool.RemoveAndRelease(pool.Find(uid, true), true);
        }
        for (uint64_t uid = 30; uid < 40; ++uid) {
            GCHeroPool::GetInstance().RemoveAndRelease(GCHeroPool::GetInstance().Find(uid, true), true);
        }
        m_user->GetDeck(3)->Reset();
        m_user->GetEnemyDeck()->Reset();
        std::vector<GPMoveObject*> allies;
        std::vector<GPMoveObject*> enemies;
        for (size_t i = 0; i < c.allies.size(); ++i) {
            GCHero* hero = AddAlly(3, static_cast<int>(i) + 1, 30 + i, -2.0f, 0.0f);
            hero->SetBaseMaxHP(c.allies[i].maxHP);
            hero->SetHP(c.allies[i].hp);
            allies.push_back(hero);
        }
        for (size_t i = 0; i < c.enemies.size(); ++i) {
            GCUnitObject* unit = AddUnit(800 + i, 2.0f, 0.0f);
            unit->SetBaseMaxHP(c.enemies[i].maxHP);
            unit->SetHP(c.enemies[i].hp);
            m_user->GetEnemyDeck()->AddHero(static_cast<int>(i) + 1, unit);
            enemies.push_back(unit);
        }
        StartAt(29);
        MachineFrame(Machine::Arena);
        EXPECT_EQ(SyncStage()->GetGameType(), c.won ? 14u : 13u);
        // The verdict picks which side must be down. Time-out fells the losing side completely, by
        // state, HP and dead mark, with one 730 for each unit, while the winners keep standing.
        const std::vector<GPMoveObject*>& losers = c.won ? enemies : allies;
        const std::vector<GPMoveObject*>& winners = c.won ? allies : enemies;
        for (GPMoveObject* unit : losers) {
            EXPECT_EQ(unit->GetActionState(), 11u);
            EXPECT_EQ(unit->GetHP(), 0);
            EXPECT_EQ(unit->IsDead(), 1);
        }
        for (GPMoveObject* unit : winners) {
            EXPECT_NE(unit->GetActionState(), 11u);
        }
        EXPECT_EQ(CountHandled(730), losers.size());
        // A win reports when the party has marched; a loss at once, here locally as the model asks.
        ASSERT_EQ(CountHandled(1348), c.won ? 0u : 1u);
        if (!c.won) {
            EXPECT_EQ(LastHandled(1348)->bytes[6], 0);
            EXPECT_EQ(m_manager.battleResultState, 3u);
            EXPECT_EQ(m_clients.GetDefeatDeadline(), static_cast<uint32_t>(m_clockMs) + 3000);
        }
    }
}

TEST_F(BattleMachineTest, TheArenaStartsItsFightOnceAndWaitsForItsPlay) {
    SyncStage()->SetStageID(30001);
    // The report words add up over a battle, so they have to start from zero for the sums below to
    // hold.
    SyncStage()->ResetReport();
    GCHero* ally = AddAlly(3, 1, 31, -2.0f, 0.0f);
    ally->SetBaseMaxHP(1000);
    // Far below the maximum, so that the refill at the start of the fight can be seen. The enemies
    // start at 1 HP.
    ally->SetHP(10);
    const int32_t maxHPs[] = {500, 800};
    for (int i = 0; i < 2; ++i) {
        GCUnitObject* unit = AddUnit(800 + i, 2.0f, 0.0f);
        unit->SetBaseMaxHP(maxHPs[i]);
        unit->SetHP(1);
        m_user->GetEnemyDeck()->AddHero(i + 1, unit);
    }
    StartAt(10);
    // With no arena play registered the machine stays in phase 10 and passes through it on every
    // frame. The preparation must still happen once: repeated, the sum in word 11 would be three
    // times as large.
    for (int i = 0; i < 3; ++i) {
        MachineFrame(Machine::Arena);
    }
    EXPECT_EQ(SyncStage()->GetGameType(), 10u) << "no arena play yet";
    EXPECT_EQ(ally->GetSpecialMode(), 1);
    EXPECT_EQ(ally->GetHP(), ally->GetMaxHP());
    // Read back from the units instead of using the base values, as the maximum a unit reports is
    // what the words hold. The enemy added second is found in word 4 and the first in word 5.
    const int32_t enemyMax[] = {m_user->GetEnemyDeck()->GetHero(0)->GetMaxHP(),
                                m_user->GetEnemyDeck()->GetHero(1)->GetMaxHP()};
    EXPECT_EQ(SyncStage()->GetReportWord(4), static_cast<uint32_t>(enemyMax[1]));
    EXPECT_EQ(SyncStage()->GetReportWord(5), static_cast<uint32_t>(enemyMax[0]));
    EXPECT_EQ(SyncStage()->GetReportWord(11), static_cast<uint32_t>(enemyMax[0] + enemyMax[1]))
        << "counted once over three frames";

    Engine::PointerTo<Game::ArenaPlay> arena;
    arena.Create();
    Game::PlayModuleManager::GetInstance().SetPlay(Game::ArenaPlay::kType, arena);
    // Once the play is registered the waiting ends on the next frame. Word 11 is compared again
    // because this frame passes through phase 10 a fourth time.
    MachineFrame(Machine::Arena);
    EXPECT_EQ(SyncStage()->GetGameType(), 11u);
    EXPECT_EQ(SyncStage()->GetReportWord(11), static_cast<uint32_t>(enemyMax[0] + enemyMax[1]));
}

TEST_F(BattleMachineTest, TheArenaReportsItsWinWithTheSurvivorsValue) {
    m_manager.GetArenaModel().SetLocalResultFlag(true);
    SyncStage()->SetStageID(30001);
    AddAlly(3, 1, 31, -2.0f, 0.0f);
    // One of the two has fallen, which must not hold up the final march: a single frame leads from
    // 18 to 19.
    AddAlly(3, 2, 32, -4.0f, 0.0f)->SetActionState(11);
    StartAt(18);
    MachineFrame(Machine::Arena);
    EXPECT_EQ(SyncStage()->GetGameType(), 19u);
    EXPECT_EQ(HandledIds(), (std::vector<uint16_t>{760, 1348}));
    // A lost battle carries 0 in this byte. The order of the list above matters too: the ending
    // notice 760 comes before the result.
    EXPECT_EQ(LastHandled(1348)->bytes[6], 1);
    EXPECT_EQ(m_clients.GetResultDeadline(), static_cast<uint32_t>(m_clockMs) + 30000);
}

class RaidMachineTest : public BattleMachineTest {
protected:
    // Runs the base set-up first, since the stage, user and pools used here come from it. Deck 4
    // is the first party and deck 5 the second. The boss gets its own place as destination, so it
    // does not walk away before phase 8 makes that place its home.
    void SetUp() override {
        BattleMachineTest::SetUp();
        SyncStage()->SetStageID(50001);
        SyncStage()->SetFirstRaidParty(true);
        m_user->SetPlayMode(9);
        AddAlly(4, 1, 41, -2.0f, 0.0f);
        m_boss = AddUnit(990, 6.0f, 0.0f);
        m_boss->SetDestination(6.0f, 0.0f, 0.0f);
        m_user->GetEnemyDeck()->AddHero(1, m_boss);
    }
    GCUnitObject* m_boss = nullptr;
};

TEST_F(RaidMachineTest, TheBossEntryWaitsForItsShowUnlessTheOptionSkipsIt) {
    struct Case {
        int skip;
        std::vector<uint16_t> posted;
        uint32_t phase;
    };
    // Without the skip the entry posts 781 and waits in 9; with it, 781 is left out and the
    // machine goes straight to 10.
    const Case cases[] = {
        {0, {3409, 510, 781}, 9},
        {1, {3409, 510}, 10},
    };
    for (const Case& c : cases) {
        m_manager.SetOptionRaidSkip(c.skip);
        StartAt(8);
        MachineFrame(Machine::Raid);
        EXPECT_EQ(HandledIds(), c.posted) << c.skip;
        EXPECT_EQ(SyncStage()->GetGameType(), c.phase) << c.skip;
        EXPECT_FLOAT_EQ(m_boss->GetHomePositionX(), 6.0f) << "the boss's place is its home";
        if (c.skip == 0) {
            EXPECT_EQ(ReadAt<uint32_t>(*LastHandled(781), 6), 2u);
            // The show's time is already up at the current clock, yet phase 9 lasts until the next
            // frame, because the deadline has to be passed and not just reached.
            EXPECT_EQ(m_clients.GetRaidBossDeadline(), static_cast<uint32_t>(m_clockMs));
            MachineFrame(Machine::Raid);
            EXPECT_EQ(SyncStage()->GetGameType(), 10u) << "the show's time is up";
        }
    }
}

TEST_F(RaidMachineTest, TheSecondPartyTakesOverOnlyWhenDeckFiveHoldsHeroes) {
    struct Case {
        const char* name;
        bool firstParty;
        bool secondPartyHero;
        uint32_t phase;
        bool firstPartyAfter;
    };
    // With the first party down, a hero in deck 5 leads to the change of party in phase 40 and an
    // empty deck 5 to 14. When the second party is the one that fell, the battle is lost at 13.
    const Case cases[] = {
        {"second party ready", true, true, 40, false},
        {"deck 5 empty", true, false, 14, true},
        {"the second party fell", false, true, 13, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_user->GetDeck(5)->Reset();
        GCHeroPool::GetInstance().RemoveAndRelease(GCHeroPool::GetInstance().Find(51, true), true);
        if (c.secondPartyHero) {
            GCHero* hero = AddAlly(5, 1, 51, -2.0f, 0.0f);
            // The hero is entered with the user as well as in deck 5. The entry outlives the deck
            // reset, so it is taken out by uid at the end of the case, before the hero itself is
            // released for the next one.
            m_user->AddHero(hero);
            if (!c.firstParty) {
                hero->SetActionState(11);
            }
        }
        KillAll(m_user->GetDeck(4));
        // Decides which deck the turn check looks at. In the last case both parties are down, and
        // it is this mark that keeps the second from being called in again.
        SyncStage()->SetFirstRaidParty(c.firstParty);
        StartAt(11);
        m_clients.SetActionDeadline(0);
        MachineFrame(Machine::Raid);
        EXPECT_EQ(SyncStage()->GetGameType(), c.phase);
        EXPECT_EQ(SyncStage()->IsFirstRaidParty(), c.firstPartyAfter);
        if (c.phase == 40) {
            EXPECT_EQ(m_clients.GetRaidSwitchDeadline(), static_cast<uint32_t>(m_clockMs) + 5000);
            // Five seconds later the enemies' counters restart and the second party is called in.
            for (int i = 0; i < 50; ++i) {
                MachineFrame(Machine::Raid);
            }
            // 50 frames of 100 ms reach the deadline of 5000 exactly, which is not yet past it.
            // The 51st frame makes the change and posts the call once.
            EXPECT_EQ(SyncStage()->GetGameType(), 40u);
            MachineFrame(Machine::Raid);
            EXPECT_EQ(SyncStage()->GetGameType(), 41u);
            EXPECT_EQ(CountHandled(3410), 1u);
        } else {
            EXPECT_EQ(m_clients.GetDefeatDeadline(), static_cast<uint32_t>(m_clockMs) + 3000);
        }
        if (c.secondPartyHero) {
            m_user->RemoveHeroByUID(51);
        }
    }
}

TEST_F(RaidMachineTest, TheSecondPartyMarchesFromPhaseFortyTwo) {
    GCHero* hero = AddAlly(5, 1, 51, -2.0f, 0.0f);
    m_user->AddHero(hero);
    SyncStage()->SetFirstRaidParty(false);
    // Set beforehand so that finding it cleared shows that phase 42 did it.
    SyncStage()->SetWaveDisplayShown(true);
    StartAt(42);
    MachineFrame(Machine::Raid);
    EXPECT_FALSE(SyncStage()->IsWaveDisplayShown());
    EXPECT_EQ(HandledIds(), (std::vector<uint16_t>{441}));
    EXPECT_EQ(SyncStage()->GetGameType(), 43u);
    // Ten frames give the march one second. The next frame leaves 45 directly for a turn at 12,
    // posting 400, without passing the turn check at 11.
    ASSERT_TRUE(RunMachineUntil(Machine::Raid, 45, 10));
    MachineFrame(Machine::Raid);
    EXPECT_EQ(SyncStage()->GetGameType(), 12u);
    EXPECT_EQ(CountHandled(400), 1u);
    m_user->RemoveHeroByUID(51);
}

class TutorialMachineTest : public BattleMachineTest {
protected:
    // The controller belongs to the game manager, so its step lasts from case to case. Each test
    // sets a step or resets it before it starts a phase.
    Game::Tutorial& Guide() { return m_manager.GetTutorial(); }
};

TEST_F(TutorialMachineTest, TheTutorialPhasesActByWhetherAStepRuns) {
    GCHero* hero = AddAlly(0, 1, 11, -2.0f, 0.0f);
    GCUnitObject* enemy = AddUnit(901, 6.0f, 0.0f);
    m_user->GetEnemyDeck()->AddHero(1, enemy);
    struct Case {
        uint32_t phase;
        bool running;
        uint32_t next;
        std::vector<uint16_t> posted;
    };
    // Phases 31 and 34 wait while a step runs and go on when none does. 32, 33 and 35 move on
    // either way, and 32 posts the skill restart 700 each time.
    const Case cases[] = {
        {31, true, 31, {}}, {31, false, 5, {}},  {32, true, 34, {700}}, {32, false, 34, {700}},
        {33, true, 11, {}}, {33, false, 11, {}}, {34, true, 34, {}},    {34, false, 12, {400}},
        {35, true, 11, {}}, {35, false, 11, {}},
    };
    for (const Case& c : cases) {
        if (c.running) {
            // A step without a handler of its own: the machine alone moves the phase.
            Guide().SetStep(99, 0);
        } else {
            Guide().Reset();
        }
        // Both sides stand where the last case's turn left them.
        hero->SetIdleState();
        enemy->SetIdleState();
        // The turn posted from 34 can fell the enemy, and the dead mark is cleared separately from
        // the action state. Left set, it would carry that turn's result into the next case.
        enemy->SetDead(0);
        StartAt(c.phase);
        MachineFrame(Machine::Tutorial);
        EXPECT_EQ(SyncStage()->GetGameType(), c.next) << c.phase << " running " << c.running;
        std::vector<uint16_t> posted;
        for (uint16_t id : HandledIds()) {
            // The turn's own actions and the motion's stops are not the machine's notices.
            if (id != 500 && id != 520 && id != 570 && id != 510) {
                posted.push_back(id);
            }
        }
        EXPECT_EQ(posted, c.posted) << c.phase << " running " << c.running;
        EXPECT_EQ(enemy->GetAbnormalGroupCount(1), 0) << "the scripted turn lowers what it raised";
    }
}

TEST_F(TutorialMachineTest, TheCooldownStartMakesEverySkillReadyAtOnce) {
    MasterDataWriter w;
    // The hero's two skills have the values 3 and 5 in field 91, so a delay of 0 in the packet
    // cannot simply be copied from the data.
    MasterData::AddHero(w, 501).U32(269, 701).U32(273, 702);
    MasterData::AddSkill(w, 701).U32(91, 3);
    MasterData::AddSkill(w, 702).U32(91, 5);
    ASSERT_TRUE(Load(w));
    GCHero* hero = AddAlly(0, 1, 11, -2.0f, 0.0f);
    hero->SetTemplateID(501);
    // Comes after the template id is set, as the skill slots are filled from the hero's template:
    // 701 and 702 are what the packet lists later.
    SyncStage()->InitDeckSkillSlots(m_user->GetCurrentDeck(), nullptr);
    // Both values start above 0, so the zeros checked at the end show that the phase cleared them.
    SyncStage()->SetBattleValue1(2);
    SyncStage()->SetBattleValue2(1);
    Guide().Reset();
    StartAt(32);
    MachineFrame(Machine::Tutorial);
    const Posted* restart = LastHandled(700);
    ASSERT_NE(restart, nullptr);
    // Entries of 16 bytes after the count: uid, skill id, delay.
    const uint32_t count = ReadAt<uint32_t>(*restart, 6);
    ASSERT_EQ(count, 2u);
    for (uint32_t i = 0; i < count; ++i) {
        // Entry i starts at 10 + 16 * i, with the skill id 8 bytes in and the delay 12 bytes in.
        // For the second entry that is uid at 26, skill at 34 and delay at 38.
        EXPECT_EQ(ReadAt<uint64_t>(*restart, 10 + 16 * i), 11u);
        EXPECT_EQ(ReadAt<uint32_t>(*restart, 10 + 16 * i + 12), 0u) << "every delay goes out as 0";
    }
    EXPECT_EQ(ReadAt<uint32_t>(*restart, 18), 701u);
    EXPECT_EQ(ReadAt<uint32_t>(*restart, 34), 702u);
    EXPECT_EQ(SyncStage()->GetBattleValue2(), 0u) << "the restart request is cleared";
    EXPECT_EQ(SyncStage()->GetBattleValue1(), 0u) << "and its kind";
    EXPECT_EQ(SyncStage()->GetGameType(), 34u);
}

TEST_F(TutorialMachineTest, TheTurnCheckHoldsAtTheGuidedSteps) {
    GCHero* hero = AddAlly(0, 1, 11, -2.0f, 0.0f);
    GCUnitObject* enemy = AddUnit(901, 6.0f, 0.0f);
    m_user->GetEnemyDeck()->AddHero(1, enemy);
    struct Case {
        uint32_t step;
        uint32_t subStep;
        bool holds;
    };
    // The holding cases of step 1 sit at 29, 32, 59 and 62, and 28, 33 and 63 just beside them do
    // not hold. Step 2 at 30 shows that the sub-step alone is not enough; the step has to match as
    // well.
    const Case cases[] = {
        {1, 29, true},  {1, 32, true},  {1, 59, true},  {1, 62, true},  {4, 30, true},  {5, 31, true},
        {18, 32, true}, {1, 33, false}, {1, 28, false}, {1, 63, false}, {2, 30, false}, {18, 33, false},
    };
    for (const Case& c : cases) {
        Guide().SetStep(c.step, c.subStep);
        // The last case's turn felled the enemy; both sides stand again.
        hero->SetIdleState();
        enemy->SetIdleState();
        StartAt(11);
        // So far ahead that the stage's turn check would wait. The tutorial must take its turn in
        // spite of it.
        m_clients.SetActionDeadline(static_cast<uint32_t>(m_clockMs) + 100000);
        MachineFrame(Machine::Tutorial);
        if (c.holds) {
            // The guide has the turn: the machine posts nothing; a guide step may post its own guided turn.
            EXPECT_TRUE(CountHandled(400) == 0u || Guide().GetSubStep() != c.subStep)
                << c.step << "/" << c.subStep;
        } else {
            EXPECT_EQ(CountHandled(400), 1u) << c.step << "/" << c.subStep;
        }
        if (!c.holds) {
            EXPECT_EQ(SyncStage()->GetGameType(), 12u) << "no unit deadline in the tutorial";
        }
    }
}

TEST_F(TutorialMachineTest, ADefeatEndsTheTutorialBeforeThePartyScreen) {
    AddAlly(0, 1, 11, -2.0f, 0.0f)->SetActionState(11);
    m_user->GetEnemyDeck()->AddHero(1, AddUnit(901, 6.0f, 0.0f));
    Guide().SetStep(2, 5);
    // Starts as true, so it can only become false if the notice was handled while no step was
    // running. The lambda captures this local by reference and must not be called once the test
    // body has ended.
    bool runningAtNotice = true;
    GetBench().extra = [&](uint16_t id, const GPPacketView&) {
        if (id == 790) {
            runningAtNotice = Guide().IsRunning();
        }
    };
    StartAt(11);
    MachineFrame(Machine::Tutorial);
    EXPECT_EQ(SyncStage()->GetGameType(), 13u);
    ASSERT_NE(LastHandled(790), nullptr);
    EXPECT_EQ(ReadAt<uint32_t>(*LastHandled(790), 6), 0u);
    EXPECT_FALSE(runningAtNotice);
}

TEST_F(TutorialMachineTest, ATutorialResultAlwaysCarriesThreeStarsAndThirtySeconds) {
    GameServerPeer peer;
    peer.SetStep(290, GameServerPeer::Step::Silent);
    m_clients.SetNetworkEnabled(true);
    ASSERT_TRUE(peer.Connect(GameNetClient::GetInstance()));
    AddAlly(0, 1, 11, -2.0f, 0.0f);
    // A fallen hero costs the stage battle a star. Here he shows that the tutorial's three stars
    // do not depend on how the battle went.
    AddAlly(0, 2, 12, -4.0f, 0.0f)->SetActionState(11);
    SyncStage()->SetStageID(1103);
    Guide().Reset();
    StartAt(18);
    MachineFrame(Machine::Tutorial);
    EXPECT_EQ(SyncStage()->GetGameType(), 19u);
    GameServerPeer::Packet report;
    ASSERT_TRUE(peer.WaitForPacket(290, &report));
    ASSERT_GE(report.bytes.size(), 158u);
    EXPECT_EQ(report.bytes[153], 3);
    // Starts at 0, unlike the report of the stage test, because 30 is the value expected here.
    uint32_t seconds = 0;
    std::memcpy(&seconds, report.bytes.data() + 154, sizeof seconds);
    EXPECT_EQ(seconds, 30u);

    // Phase 21 goes back to the turn check once the deaths have played.
    StartAt(21);
    MachineFrame(Machine::Tutorial);
    EXPECT_EQ(SyncStage()->GetGameType(), 11u);
}

} // namespace
