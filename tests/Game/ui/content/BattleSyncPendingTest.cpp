// The battle sync's exchange with the game server in a started game: the stage result goes to a game-server
// peer on 127.0.0.1, the answer comes back through the real packet parser, and the battle view's pause
// button follows the pending exchange.
#include "Game/data/records/GCDeck.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/data/records/GCGame.h"
#include "Game/plays/BattlefieldPlay.h"
#include "Game/session/ClientStateHelpers.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GameNetClient.h"
#include "tests/Game/ui/content/ContentFixture.h"
#include "devworld/GameServerPeer.h"

#include <gtest/gtest.h>

namespace {
namespace BattleSyncPendingTests {

using ContentTests::NodeRef;
using TestSupport::GameServerPeer;

constexpr uint32_t kWavePausePhase = 16;
constexpr uint32_t kFinalMarchPhase = 18;
constexpr uint32_t kResultSentPhase = 19;

class BattleSyncPendingTest : public ContentTests::ContentGame {
protected:
    // The server's packet of the id, received and handled by the game (the queue is empty before).
    void Receive(GameServerPeer& peer, uint16_t id) {
        ASSERT_EQ(GCPacketParser::GetInstance().GetQueuedCount(), 0);
        peer.Send(GameServerPeer::ZeroRecord(id));
        ASSERT_TRUE(GameServerPeer::PumpUntil(
            GameNetClient::GetInstance(), [] { return GCPacketParser::GetInstance().GetQueuedCount() > 0; }));
        M().ProcessReceivedPackets();
    }
    // The pause button asks for its content, as a refresh of the battle view makes it do.
    bool PauseShown(const NodeRef& hud) {
        Fill(hud, "btn_pause");
        return !IsHidden(hud, "btn_pause");
    }
};

TEST_F(BattleSyncPendingTest, TheStageResultIsPendingUntilTheServerAnswersAndThePauseButtonFollows) {
    StartWithData();
    GameServerPeer peer;
    // Answered below, by hand.
    peer.SetStep(290, GameServerPeer::Step::Silent);
    GCClientManager& clients = GCClientManager::GetInstance();
    clients.SetNetworkEnabled(true);
    clients.SetGameSendMode(0);
    ASSERT_TRUE(peer.Connect(GameNetClient::GetInstance()));
    const NodeRef hud = Open({.name = "hud", .children = {{.name = "btn_pause", .type = "Button"}}});

    clients.SetStageId(1101);
    User().SetCurrentDeckIndex(0);
    User().SetPlayMode(2);
    clients.StartBattleSync();
    EXPECT_EQ(clients.IsBattleSyncPending(), 0);
    EXPECT_TRUE(PauseShown(hud));

    // The party stands after the final march: the result goes out and waits for its answer.
    clients.GetStageState()->SetGameType(kFinalMarchPhase);
    clients.SyncStageBattle(5000);
    // Its local notices are handled at once, as the network tick drains after each sync step.
    M().ProcessReceivedPackets();
    ASSERT_EQ(clients.GetStageState()->GetGameType(), kResultSentPhase);
    ASSERT_TRUE(peer.WaitForPacket(290));
    EXPECT_EQ(clients.IsBattleSyncPending(), 1);
    EXPECT_TRUE(clients.IsBattleSyncActive());
    EXPECT_FALSE(PauseShown(hud));

    // Another answer, and the same answer posted locally, end nothing.
    Receive(peer, 2921);
    const GameServerPeer::Bytes refusal = GameServerPeer::ZeroRecord(301);
    ASSERT_TRUE(GCPacketParser::GetInstance().PushPacket(refusal.data(), static_cast<int>(refusal.size()),
                                                         GCPacketSource::Local));
    M().ProcessReceivedPackets();
    EXPECT_EQ(clients.IsBattleSyncPending(), 1);
    EXPECT_FALSE(PauseShown(hud));

    // The server's refusal answers the result: the exchange is over, the battle sync still runs.
    Receive(peer, 301);
    EXPECT_EQ(clients.IsBattleSyncPending(), 0);
    EXPECT_TRUE(clients.IsBattleSyncActive());
    EXPECT_TRUE(PauseShown(hud));
}

TEST_F(BattleSyncPendingTest, TheLastWavesMarchToTheLineHidesThePauseButtonAndLeavingTheBattleShowsIt) {
    StartWithData();
    GCClientManager& clients = GCClientManager::GetInstance();
    const NodeRef hud = Open({.name = "hud", .children = {{.name = "btn_pause", .type = "Button"}}});
    clients.SetStageId(1101);
    User().SetCurrentDeckIndex(0);
    User().SetPlayMode(2);
    clients.StartBattleSync();
    ASSERT_TRUE(PauseShown(hud));

    // The pause after the last wave's clear runs out: the party marches to the line, the button goes.
    GCGame* stage = clients.GetStageState();
    stage->SetLastWave(true);
    stage->SetGameType(kWavePausePhase);
    clients.SetPhaseDeadline(0);
    clients.SyncStageBattle(5000);
    ASSERT_EQ(stage->GetGameType(), kFinalMarchPhase);
    EXPECT_TRUE(IsSecondBattleFlagSet());
    EXPECT_FALSE(PauseShown(hud));

    // Leaving the battle play clears the flag; the pause button shows in the next battle.
    Game::BattlefieldPlay battle;
    battle.Unload();
    EXPECT_FALSE(IsSecondBattleFlagSet());
    EXPECT_TRUE(PauseShown(hud));
}

} // namespace BattleSyncPendingTests
} // namespace
