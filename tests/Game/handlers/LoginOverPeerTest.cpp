// The login answers end to end: a game-server peer on 127.0.0.1 sends them through the real kit, the
// connection's event sink queues them, the game manager's drain runs their handlers, and the requests they
// send arrive back at the peer.
#include <sys/stat.h>

#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/Game/handlers/ChatLinesSeen.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GPChatServerList.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/manager/GameManager.h"
#include "Game/protocol/core/GPPacketView.h"
#include "Game/protocol/core/GPUserName.h"
#include "Game/protocol/friends/GPPacket2001.h"
#include "Game/protocol/login/GPPacket20.h"
#include "Game/protocol/login/GPPacket50.h"
#include "Game/session/ChatNetClient.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GameNetClient.h"
#include "Game/plays/RaidModel.h"
#include "engine/core/KeyValueFile.h"
#include "platform/log/Log.h"
#include "tests/Game/data/MasterDataFixture.h"
#include "tests/Game/handlers/PacketBuilder.h"
#include "devworld/GameServerPeer.h"

namespace {

using TestSupport::GameServerPeer;

// Drives the login, raid and chat handlers through a live loopback connection. A packet is sent by
// the peer, pumped until the parser's queue holds it, and handled when the manager drains that
// queue, so a check placed after the drain sees what the handler did. The game client, chat
// client, parser and client manager are process-wide singletons, and a test reaches the same
// objects as the handlers do.
class LoginOverPeerTest : public MasterData::MasterDataTest {
protected:
    void SetUp() override {
        MasterDataTest::SetUp();
        // The manager reads its settings file when it is made: made again, it reads this test's folder.
        Game::GameManager::ResetInstance();
        // The network objects are set up before the peer connects to the game client. A fatal
        // failure in either step makes gtest skip the test body.
        ASSERT_TRUE(m_manager.InitNetworkObjects());
        GCClientManager& clients = GCClientManager::GetInstance();
        clients.SetNetworkEnabled(true);
        clients.SetGameSendMode(0);
        ASSERT_TRUE(m_peer.Connect(GameNetClient::GetInstance()));
    }

    // The peer's packet travels the kit; the frame's drain handles it.
    void Receive(const PacketBuilder& packet) {
        m_peer.Send(packet.Bytes());
        GCPacketParser& parser = GCPacketParser::GetInstance();
        // A failed wait returns from this helper only; the calling test goes on to its next line.
        ASSERT_TRUE(GameServerPeer::PumpUntil(GameNetClient::GetInstance(),
                                              [&] { return parser.GetQueuedCount() > 0; }));
        m_manager.ProcessReceivedPackets();
    }

    // Runs the connection until the peer's scripted answer to the last request has been handled.
    void ReceiveScriptedAnswer() {
        // Nothing is sent here, because the peer has already replied on its own to the client's
        // request.
        GCPacketParser& parser = GCPacketParser::GetInstance();
        ASSERT_TRUE(GameServerPeer::PumpUntil(GameNetClient::GetInstance(),
                                              [&] { return parser.GetQueuedCount() > 0; }));
        m_manager.ProcessReceivedPackets();
    }

    // Bound when the fixture is constructed, before SetUp calls ResetInstance, so the tests depend
    // on the reset keeping the manager at the same address.
    Game::GameManager& m_manager = Game::GameManager::GetInstance();
    GameServerPeer m_peer;
};

TEST_F(LoginOverPeerTest, AGuestIdGoesOnlyToTheOwnerOnlySettingsFileAndTheAuthLogin) {
    const std::string guestID = "guest-7f3a91c2";
    std::mutex logMutex;
    std::vector<std::string> logged;
    Platform::SetLogSink([&](Platform::LogLevel, const char* tag, const char* message) {
        // The lock lets the sink be called from a thread other than the test's while lines are
        // being appended.
        std::lock_guard<std::mutex> lock(logMutex);
        logged.push_back(std::string(tag) + ": " + message);
    });

    PacketBuilder issued(12, 106);
    issued.Text(6, guestID).Text(70, "second");
    Receive(issued);

    GameServerPeer::Packet auth;
    // The test never sends packet 20 itself: it has to come from the handling of packet 12.
    ASSERT_TRUE(m_peer.WaitForPacket(20, &auth));
    const GPPacketView view(auth.bytes.data(), auth.bytes.size());
    const GPPacket20* login = view.As<GPPacket20>();
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(login->GetUserID(), guestID);
    EXPECT_EQ(m_manager.GetOptionUserGuestLogin(), guestID);

    struct stat info = {};
    ASSERT_EQ(::stat(m_data.File("GameSettings.txt").c_str(), &info), 0);
    // The mask drops the file type bits: a regular file with mode 0100600 compares as 0600, which
    // is read and write for the owner and nothing for group or others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // The sink is removed before the loop, which walks the collected lines without taking the
    // lock.
    Platform::SetLogSink(nullptr);
    for (const std::string& line : logged) {
        EXPECT_EQ(line.find(guestID), std::string::npos) << "logged: the guest id";
    }
}

TEST_F(LoginOverPeerTest, AuthAnswerEnterAnswerAndSnapshotRunTheLogin) {
    GameNetClient& game = GameNetClient::GetInstance();
    GPChatServerList::GetInstance().AddChannelServer("127.0.0.1", 9);
    // The state is set by hand because the test starts at the auth answer and sends no login
    // first.
    game.SetLoginState(GameNetClient::WaitAuthLoginAck);

    PacketBuilder accepted(21, 71);
    // The byte at 6 is 0, the 64-bit value fills 7 to 14 and the name starts at 15. The 4242 is
    // expected back in the client's packet 50.
    accepted.U8(6, 0).U64(7, 4242).Text(15, "Runner");
    Receive(accepted);
    // Checked before the peer's answer is drained, since handling that answer moves the state on
    // to None.
    EXPECT_EQ(game.GetLoginState(), GameNetClient::EnterGameServerReq);
    GameServerPeer::Packet enter;
    ASSERT_TRUE(m_peer.WaitForPacket(50, &enter));
    const GPPacketView enterView(enter.bytes.data(), enter.bytes.size());
    ASSERT_NE(enterView.As<GPPacket50>(), nullptr);
    EXPECT_EQ(enterView.As<GPPacket50>()->GetRelogin(), 1u) << "a first entry";
    EXPECT_EQ(enterView.As<GPPacket50>()->GetAccountValue(), 4242u);

    // The peer answers 50 with 200.
    ReceiveScriptedAnswer();
    EXPECT_EQ(game.GetLoginState(), GameNetClient::None);
    EXPECT_TRUE(ChatNetClient::GetInstance().IsChatEnabled());
    ASSERT_TRUE(m_peer.WaitForPacket(2830)) << "no balance value yet: the balance is asked for";

    PacketBuilder snapshot(81, 2744);
    // The 23 at offset 22 is read back as the level and the 5 at offset 2639 as the balance
    // inquiry value.
    snapshot.U32(6, 12).U16(22, 23).U32(2639, 5);
    Receive(snapshot);
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    EXPECT_EQ(user->GetLevel(), 23);
    EXPECT_EQ(m_manager.GetBalanceInquiryValue(), 5u);
    EXPECT_TRUE(m_peer.WaitForPacket(3432));
    EXPECT_TRUE(m_peer.WaitForPacket(3536));
}

TEST_F(LoginOverPeerTest, ARaidRewardAsksForTheListAgainAndTheNextListIsReloaded) {
    PacketBuilder reward(3420, 14);
    reward.U32(6, 3);
    Receive(reward);
    GameServerPeer::Packet request;
    ASSERT_TRUE(m_peer.WaitForPacket(3400, &request));
    // The size is checked first because indexing a vector past its end is undefined.
    ASSERT_GE(request.bytes.size(), 10u);
    // Joins two little-endian bytes, low byte first: 100 arrives as 0x64 at 6 and 0x00 at 7.
    EXPECT_EQ(request.bytes[6] | request.bytes[7] << 8, 100);

    // A list whose mode names a current raid is loaded as a list after the reward.
    PacketBuilder list(3401, 10 + 75);
    // The list is a 10-byte head with the count 1 at offset 8, then one 75-byte record whose first
    // field, at 10, is 31.
    list.U8(6, 1).U16(8, 1).U32(10, 31);
    Receive(list);
    Game::RaidModel& model = m_manager.GetRaidModel();
    EXPECT_TRUE(model.IsRefreshInPlace());
    EXPECT_FALSE(model.IsNewRaidFound());
    EXPECT_EQ(model.GetRaidCount(), 1);
}

TEST_F(LoginOverPeerTest, AChatLineReachesTheChatListOverTheChatConnectionOnly) {
    GameServerPeer chatPeer;
    ASSERT_TRUE(chatPeer.Connect(ChatNetClient::GetInstance(), 3));
    const GPUserName sender("Mira", 0);
    GPPacket2001 line;
    line.Set(3, &sender, 11, "hello there", 0);
    // Copied once so that both connections carry identical bytes and the source of the packet is
    // the only difference between the two halves.
    const GameServerPeer::Bytes bytes(line.GetBytes(), line.GetBytes() + line.GetSize());
    GCPacketParser& parser = GCPacketParser::GetInstance();

    // From the game server it is queued but reaches no handler.
    m_peer.Send(bytes);
    ASSERT_TRUE(
        GameServerPeer::PumpUntil(GameNetClient::GetInstance(), [&] { return parser.GetQueuedCount() > 0; }));
    // This drain also empties the queue; otherwise the second wait would be met by the line left
    // over from the game server.
    m_manager.ProcessReceivedPackets();
    EXPECT_TRUE(TestSupport::ChatLinesOf(m_manager).empty());

    chatPeer.Send(bytes);
    ASSERT_TRUE(
        GameServerPeer::PumpUntil(ChatNetClient::GetInstance(), [&] { return parser.GetQueuedCount() > 0; }));
    m_manager.ProcessReceivedPackets();
    const std::vector<TestSupport::ChatLineSeen> lines = TestSupport::ChatLinesOf(m_manager);
    // Exactly one line shows that the first delivery added nothing, and it guards the indexing
    // below.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].name, "Mira");
    EXPECT_EQ(lines[0].text, "hello there");
}

} // namespace
