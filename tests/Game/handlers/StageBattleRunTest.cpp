// A whole stage battle on the headless GL context, from its start answer to the fall of a side, with the
// game server on 127.0.0.1.
#include "Game/plays/tutorial/Tutorial.h"
#include "tests/Game/handlers/StageBattleRun.h"
#include "tests/support/GLTest.h"
#include "tests/support/ResetProcessState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

using StageBattleRun::RunCount;
using StageBattleRun::RunPacket;
using StageBattleRun::StageBattle;
using TestSupport::GameServerPeer;

class StageBattleRunTest : public TestSupport::GLTest {
protected:
    void TearDown() override {
        GCRandom::SetSource(nullptr);
        GLTest::TearDown();
    }

    // The battle to the fall of a side; the dispatched packets.
    std::vector<RunPacket> RunBattle(uint32_t enemyAttack, uint32_t enemyHP, const char* helper,
                                     const GameServerPeer::Bytes& reportAnswer = {}) {
        m_peer = std::make_unique<GameServerPeer>();
        if (!reportAnswer.empty()) {
            m_peer->SetAnswer(290, reportAnswer);
        }
        StageBattle::Options options;
        options.enemyAttack = enemyAttack;
        options.enemyHP = enemyHP;
        options.helper = helper;
        options.peer = m_peer.get();
        EXPECT_TRUE(m_battle.Start(options));
        return m_battle.RunToEnd();
    }

    static size_t Count(const std::vector<RunPacket>& trace, uint16_t id) { return RunCount(trace, id); }

    StageBattle m_battle;
    std::unique_ptr<GameServerPeer> m_peer;
};

// The ids in the order they were dispatched, each kept once after its first appearance.
std::vector<uint16_t> RunFirstSeen(const std::vector<RunPacket>& trace) {
    std::vector<uint16_t> ids;
    for (const RunPacket& p : trace) {
        if (std::find(ids.begin(), ids.end(), p.id) == ids.end()) {
            ids.push_back(p.id);
        }
    }
    return ids;
}

TEST_F(StageBattleRunTest, AWonStageRunsThroughItsPacketsToTheReportAndRepeatsByteForByteFromItsSeed) {
    const std::vector<RunPacket> first = RunBattle(5, 50, nullptr);
    // Turns of attacks, arrivals and returns; the pressed skill reserved, cast with its cooldown, its hit
    // and its end; falls with their death animation and removal; the wave's end, the march home and the
    // victory.
    const std::vector<uint16_t> expected = {250, 261, 270, 441, 510, 400, 500, 451, 460, 480, 580,
                                            581, 610, 700, 640, 690, 730, 740, 230, 280, 430, 760};
    EXPECT_EQ(RunFirstSeen(first), expected);
    EXPECT_EQ(Count(first, 730), 3u) << "each enemy falls once";
    EXPECT_EQ(Count(first, 790), 0u);
    EXPECT_EQ(m_battle.Play()->ends, std::vector<std::string>{"heroes"});
    GameServerPeer::Packet report;
    ASSERT_TRUE(m_peer->WaitForPacket(290, &report));
    EXPECT_EQ(m_peer->Count(290), 1u);

    TestSupport::ResetProcessState();
    const std::vector<RunPacket> second = RunBattle(5, 50, nullptr);
    ASSERT_EQ(second.size(), first.size());
    for (size_t i = 0; i < first.size(); ++i) {
        ASSERT_EQ(second[i], first[i]) << "packet " << i << " (" << first[i].id << ")";
    }
}

TEST_F(StageBattleRunTest, TheVictoryReportIsAnsweredWithTheClearAndThePlayIsAskedForItsClearScreen) {
    // The game server answers the report with the stage's clear: three stars.
    GameServerPeer::Bytes clear = GameServerPeer::ZeroRecord(300);
    ASSERT_GE(clear.size(), 156u);
    const uint32_t stage = StageBattleRun::kRunStage;
    std::memcpy(clear.data() + 6, &stage, sizeof stage);
    clear[155] = 3;
    RunBattle(5, 50, nullptr, clear);
    const bool cleared = m_battle.RunUntilSeen(300);
    std::string seen;
    for (const GameServerPeer::Packet& p : m_peer->Received()) {
        seen += std::to_string(p.id) + " ";
    }
    ASSERT_TRUE(cleared) << "sent: " << seen;
    EXPECT_EQ(m_peer->Count(290), 1u);
    EXPECT_EQ(m_battle.Play()->clears.size(), 1u);
    EXPECT_EQ(GCClientManager::GetInstance().GetUser()->GetLastClearStars(), 3);
}

TEST_F(StageBattleRunTest, AWipedOutPartyEndsTheBattleAndReportsTheFriendWhoHelped) {
    const std::vector<RunPacket> trace = RunBattle(60, 700, "helper-7");
    ASSERT_EQ(Count(trace, 790), 1u);
    EXPECT_EQ(Count(trace, 760), 0u);
    EXPECT_EQ(Count(trace, 730), 5u) << "every hero falls";
    GameServerPeer::Packet used;
    ASSERT_TRUE(m_peer->WaitForPacket(2960, &used));
    EXPECT_NE(std::string(used.bytes.begin(), used.bytes.end()).find("helper-7"), std::string::npos);
    EXPECT_EQ(GCClientManager::GetInstance().GetStageState()->GetWildCardState(), 0);
}

TEST_F(StageBattleRunTest, TheEquipAnswerOfTheTutorialStepReportsTheStepDone) {
    RunBattle(5, 50, nullptr);
    Game::Tutorial& tutorial = Game::GameManager::GetInstance().GetTutorial();
    tutorial.SetStep(6, 0);
    const size_t before = m_peer->Count(2020);
    PacketBuilder equip(882, 10);
    equip.U32(6, 3);
    StageBattle::Deliver(equip, GCPacketSource::GameServer);
    GameServerPeer::Packet done;
    ASSERT_TRUE(m_peer->WaitForPacket(2020, &done, before));
    ASSERT_GE(done.bytes.size(), 12u);
    uint32_t step = 0;
    std::memcpy(&step, done.bytes.data() + 6, sizeof step);
    EXPECT_EQ(step, 6u);
    EXPECT_EQ(done.bytes[10], 1);
    EXPECT_EQ(done.bytes[11], 1);
}

} // namespace
