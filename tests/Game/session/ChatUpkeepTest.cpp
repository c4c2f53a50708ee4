// The chat upkeep against a chat peer on 127.0.0.1: nothing while chat is off, the reconnect pacing on the
// frame clock, the enter request once connected; and the village entry's requests and notices.
#include <vector>

#include <gtest/gtest.h>

#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GPChatServerList.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/manager/GameManager.h"
#include "Game/manager/ZelkitNotice.h"
#include "Game/session/ChatNetClient.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GCNetworkEventSink.h"
#include "Game/session/GameNetClient.h"
#include "devworld/GameServerPeer.h"
#include "tests/support/NativeBridgeRecorder.h"

namespace {

using TestSupport::GameServerPeer;

// The peer is a new object for each test, while the other members are references to singletons, so
// SetUp configures them and creates only what they need, such as the user and the packet buffers.
class ChatUpkeepTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_clients.CreateUser();
        m_clients.SetNetworkEnabled(true);
        GCPacketParser::GetInstance().AllocateBuffers(8);
        m_servers.SetChannelsPerServer(100);
        m_servers.SetChatValue1(150);
        m_servers.AddChannelServer("127.0.0.1", m_peer.Port());
        m_servers.SetPreferredChannel(1);
        ASSERT_TRUE(m_chat.Create(GCNetworkEventSink::kChatClient, 10000));
        m_chat.SetConnectNowRequested(false);
    }
    // Sets the client clock and hands the same value to the upkeep, so code that reads either one
    // sees the same time.
    void Upkeep(uint32_t now) {
        m_clients.SetTimeMs(now);
        m_manager.UpdateChatConnection(now);
    }
    GameServerPeer m_peer;
    GCClientManager& m_clients = GCClientManager::GetInstance();
    GPChatServerList& m_servers = GPChatServerList::GetInstance();
    ChatNetClient& m_chat = ChatNetClient::GetInstance();
    Game::GameManager& m_manager = Game::GameManager::GetInstance();
};

TEST_F(ChatUpkeepTest, NothingWhileChatIsOff) {
    ASSERT_TRUE(m_peer.Connect(m_chat, GCNetworkEventSink::kChatClient));
    m_peer.Send(GameServerPeer::ZeroRecord(221), 0);
    ASSERT_TRUE(GameServerPeer::WaitUntil([&] { return m_peer.Kit().Snapshot(0).messages.size() > 0; }));
    // Fifty passes at one clock value, so the zero count below does not rest on a single pass.
    for (int i = 0; i < 50; ++i) {
        Upkeep(1000);
    }
    EXPECT_EQ(GCPacketParser::GetInstance().GetQueuedCount(), 0) << "not pumped while disabled";
    EXPECT_EQ(m_chat.GetEventSink()->GetEnterState(), 0u);
    m_chat.SetChatEnabled(true);
    // The upkeep runs inside the condition because it is what moves the waiting packet into the
    // queue; a wait without it would only time out.
    ASSERT_TRUE(GameServerPeer::WaitUntil([&] {
        Upkeep(1000);
        return GCPacketParser::GetInstance().GetQueuedCount() > 0;
    }));
    EXPECT_EQ(m_chat.GetEventSink()->GetEnterState(), 1u) << "the enter request went out";
    EXPECT_TRUE(m_peer.WaitForPacket(220));
}

TEST_F(ChatUpkeepTest, ReconnectPacingOnTheFrameClock) {
    m_chat.SetChatEnabled(true);
    GCNetworkEventSink* sink = m_chat.GetEventSink();
    sink->SetReconnectTimeMs(5000);
    Upkeep(4000);
    EXPECT_FALSE(m_chat.IsConnecting()) << "the chat view is closed";
    m_clients.SetChatViewOpen(true);
    Upkeep(5000);
    EXPECT_FALSE(m_chat.IsConnecting()) << "a reconnect time equal to the clock still waits";
    // 5001 is the first clock value past the reconnect time of 5000, so an attempt starts and the
    // next one is due at 5001 + 10000 = 15001.
    Upkeep(5001);
    // The connect to the local peer may already be complete after this one pass, so both states
    // count as an attempt.
    EXPECT_TRUE(m_chat.IsConnecting() || m_chat.IsConnected());
    EXPECT_EQ(sink->GetReconnectTimeMs(), 15001u) << "+10000 ms per attempt";
    ASSERT_TRUE(GameServerPeer::WaitUntil([&] {
        // The clock stays at 5002, well short of 15001, so the connection that brings request 220
        // comes from the first attempt.
        Upkeep(5002);
        return m_peer.Count(220) == 1;
    }));
    EXPECT_EQ(sink->GetReconnectTimeMs(), 0u) << "a successful connect allows the next attempt at once";
}

TEST_F(ChatUpkeepTest, VillageEntry) {
    GameServerPeer game;
    ASSERT_TRUE(game.Connect(GameNetClient::GetInstance()));
    GCLocalUser* user = m_clients.GetUser();
    // The first row's 16 | 3 is 19: bit 16 makes the entry send request 2990 and is then cleared,
    // leaving 3, and no notice is shown. The second row has no bit 16, so two notices come. The
    // third repeats it and the recorded total stays at 2.
    struct Case {
        uint8_t options;
        bool request2990;
        size_t notices;
    };
    // A notice list left from before the entry: the platform sends it again for the notices shown now.
    Game::ZelkitNotice* kept = m_manager.GetZelkitNotice();
    ASSERT_NE(kept, nullptr);
    kept->notices.push_back({"9", "old", ""});
    // Saved options go out first; the notices come once per run.
    for (const Case& c : {Case{16 | 3, true, 0}, Case{3, false, 2}, Case{3, false, 2}}) {
        user->SetOptionFlags(c.options);
        // Started anew before each entry, so the false below shows that the entry itself ended it.
        m_clients.StartBattleSync();
        m_clients.OnVillageEntered();
        EXPECT_FALSE(m_clients.IsBattleSyncActive());
        EXPECT_EQ(TestSupport::Bridge().CallsNamed("NativeShowNotice").size(), c.notices);
        EXPECT_EQ(kept->notices.empty(), c.notices > 0) << "emptied right before the notices are asked for";
        if (c.request2990) {
            GameServerPeer::Packet options;
            ASSERT_TRUE(game.WaitForPacket(2990, &options));
            // Six header bytes and one byte of options, which is why the flags are read at offset
            // 6.
            ASSERT_EQ(options.bytes.size(), 7u);
            EXPECT_EQ(options.bytes[6], 3) << "the remaining option flags";
            EXPECT_EQ(user->GetOptionFlags(), 3);
            EXPECT_TRUE(m_manager.AreOptionsSaved());
        }
    }
    const auto notices = TestSupport::Bridge().CallsNamed("NativeShowNotice");
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[0].args.at(1), "244");
    EXPECT_EQ(notices[1].args.at(1), "2");
}

} // namespace
