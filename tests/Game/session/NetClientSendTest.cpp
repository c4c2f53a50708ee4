// The sequence counters of both send paths, read back by a game-server peer on 127.0.0.1.
#include <vector>

#include <gtest/gtest.h>

#include "Game/protocol/connection/GPPacket220.h"
#include "Game/protocol/login/GPLoginHeaderPackets.h"
#include "Game/protocol/login/GPPacket260.h"
#include "Game/session/ChatNetClient.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GameNetClient.h"
#include "devworld/GameServerPeer.h"

namespace {

using TestSupport::GameServerPeer;

// Takes the packet by value, so the caller's bytes stay as they were. Bytes 4 and 5 hold the
// 16-bit sequence inside the six-byte header; with both zeroed, packets that differ just in
// sequence compare equal. The indexing is unchecked, so the input needs at least six bytes.
std::vector<uint8_t> WithoutSequence(std::vector<uint8_t> bytes) {
    bytes[4] = 0;
    bytes[5] = 0;
    return bytes;
}

class NetClientSendTest : public ::testing::Test {
protected:
    // The manager and both clients are singletons shared between tests, and a manager Reset turns
    // the network flag off, so the flag is set again before each test.
    void SetUp() override { GCClientManager::GetInstance().SetNetworkEnabled(true); }
    GameServerPeer m_peer;
};

TEST_F(NetClientSendTest, StampsEachGamePacketWithTheNextSequence) {
    GPDateTime when;
    when.Set(2024, 3, 5, 14, 7, 9);
    GPPacket260 packet;
    ASSERT_EQ(packet.Set(11001, 2, &when, 0), 1);
    // The bytes are copied before the first send because SendPacket writes the sequence into the
    // caller's own packet.
    const std::vector<uint8_t> built(packet.GetBytes(), packet.GetBytes() + packet.GetSize());

    GameNetClient& client = GameNetClient::GetInstance();
    ASSERT_TRUE(m_peer.Connect(client));
    for (int i = 0; i < 12; ++i) {
        ASSERT_EQ(client.SendPacket(&packet, packet.GetSize()), 1);
    }
    // The last argument is a zero-based index among packets of that id, so 11 waits for the
    // twelfth. Once it is in, the snapshot below holds all twelve.
    ASSERT_TRUE(m_peer.WaitForPacket(260, nullptr, 11));
    const std::vector<GameServerPeer::Packet> sent = m_peer.Received();
    ASSERT_EQ(sent.size(), 12u);
    // The counter runs from 1 to 10 and then returns to 1, skipping 0: the eleventh send carries 1
    // and the twelfth 2.
    const uint16_t expected[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 2};
    for (size_t i = 0; i < sent.size(); ++i) {
        ASSERT_EQ(sent[i].bytes.size(), 28u);
        EXPECT_EQ(sent[i].sequence, expected[i]) << i;
        EXPECT_EQ(WithoutSequence(sent[i].bytes), built) << "only the sequence changes";
    }
    EXPECT_EQ(packet.GetSequence(), 2);
}

// The null packet leaves the counter alone, while lengths 0, -1 and 8193 use up sequences 1, 2 and
// 3, so the heartbeat that goes out carries 4.
TEST_F(NetClientSendTest, RefusedLengthsStillAdvanceTheCounter) {
    GameNetClient& client = GameNetClient::GetInstance();
    ASSERT_TRUE(m_peer.Connect(client));
    GPPacket10 heartbeat;
    EXPECT_EQ(client.SendPacket(nullptr, 6), 0);
    EXPECT_EQ(client.SendPacket(&heartbeat, 0), 0);
    EXPECT_EQ(client.SendPacket(&heartbeat, -1), 0);
    EXPECT_EQ(client.SendPacket(&heartbeat, 8193), 0);
    EXPECT_EQ(client.GetLoginState(), GameNetClient::None) << "a refused length is no lost connection";
    ASSERT_EQ(client.SendPacket(&heartbeat, heartbeat.GetSize()), 1);
    GameServerPeer::Packet received;
    ASSERT_TRUE(m_peer.WaitForPacket(10, &received));
    EXPECT_EQ(received.sequence, 4) << "the null packet does not count; three refused lengths do";
}

// Game and chat sends are interleaved to show that neither moves the other's counter. The game
// heartbeats take 1 and 2; on chat the join takes 1, the refused length 2 and the heartbeat 3.
TEST_F(NetClientSendTest, ChatKeepsACounterOfItsOwn) {
    GameServerPeer chatPeer;
    GameNetClient& game = GameNetClient::GetInstance();
    ChatNetClient& chat = ChatNetClient::GetInstance();
    ASSERT_TRUE(m_peer.Connect(game));
    ASSERT_TRUE(chatPeer.Connect(chat, 3));
    GPPacket10 heartbeat;
    GPPacket220 join;
    ASSERT_EQ(join.Set(7, "account", 9, 3, 2), 1);
    game.SendPacket(&heartbeat, heartbeat.GetSize());
    game.SendPacket(&heartbeat, heartbeat.GetSize());
    ASSERT_EQ(chat.Send(&join, join.GetSize()), 1);
    EXPECT_EQ(chat.Send(&heartbeat, 8193), 0);
    ASSERT_EQ(chat.Send(&heartbeat, heartbeat.GetSize()), 1);
    GameServerPeer::Packet last;
    ASSERT_TRUE(chatPeer.WaitForPacket(10, &last));
    const std::vector<GameServerPeer::Packet> sent = chatPeer.Received();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].bytes.size(), 90u);
    EXPECT_EQ(sent[0].sequence, 1);
    EXPECT_EQ(sent[1].sequence, 3);
    ASSERT_TRUE(m_peer.WaitForPacket(10, &last, 1));
    EXPECT_EQ(last.sequence, 2);
}

} // namespace
