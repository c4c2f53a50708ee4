// Packets of this group through the send path and the received queue: a chat line on the chat connection,
// a purchase answer and a local play-start signal reaching their handlers.
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "Game/handlers/GCPacketParser.h"
#include "Game/protocol/friends/GPPacket2000.h"
#include "Game/protocol/login/GPPacket2201.h"
#include "Game/protocol/battle/GPPacket3559.h"
#include "Game/protocol/core/GPPacketView.h"
#include "Game/session/ChatNetClient.h"
#include "Game/session/GCClientManager.h"
#include "devworld/GameServerPeer.h"
#include "tests/Game/protocol/PacketBytes.h"

namespace {

using PacketBytes::Header;
using PacketBytes::Poke;
using PacketBytes::PokeText;

TEST(GPPacketFriendsSiegeFlowTest, ChatLineGoesOutOnTheChatConnection) {
    GPPacket2000 line;
    line.Set(1, "hello");
    TestSupport::GameServerPeer peer;
    ChatNetClient& chat = ChatNetClient::GetInstance();
    GCClientManager::GetInstance().SetNetworkEnabled(true);
    ASSERT_TRUE(peer.Connect(chat, 3));
    ASSERT_EQ(chat.Send(&line, line.GetSize()), 1);
    ASSERT_EQ(chat.Send(&line, line.GetSize()), 1);
    ASSERT_TRUE(peer.WaitForPacket(2000, nullptr, 1));
    const std::vector<TestSupport::GameServerPeer::Packet> sent = peer.Received();
    ASSERT_EQ(sent.size(), 2u);

    auto expected = Header(214, 2000);
    Poke(expected, 6, {1, 0, 0, 0});
    Poke(expected, 10, {5, 0, 0, 0});
    PokeText(expected, 14, "hello");
    Poke(expected, 4, {1, 0});
    EXPECT_EQ(sent[0].bytes, expected);
    Poke(expected, 4, {2, 0}); // the second carries the next sequence
    EXPECT_EQ(sent[1].bytes, expected);
}

struct Seen {
    uint16_t id;
    uint64_t serial;
    uint32_t value;
    int heroes;
};

std::vector<Seen> g_seen;

bool OnPurchase(const GPPacketView& packet) {
    const GPPacket2201* p = packet.As<GPPacket2201>();
    g_seen.push_back({packet.GetPacketID(), p ? p->GetPurchaseSerial() : 0, 0, p ? p->GetHeroCount() : -1});
    return false;
}

bool OnPlayStart(const GPPacketView& packet) {
    const GPPacket3559* p = packet.As<GPPacket3559>();
    g_seen.push_back({packet.GetPacketID(), 0, p ? p->GetValue() : 0, 0});
    return true;
}

TEST(GPPacketFriendsSiegeFlowTest, ReceivedAndLocalPacketsReachTheirHandlers) {
    g_seen.clear();
    GCPacketParser parser;
    ASSERT_TRUE(parser.AllocateBuffers(4));
    ASSERT_TRUE(parser.RegisterHandler(2201, OnPurchase));
    ASSERT_TRUE(parser.RegisterHandler(3559, OnPlayStart));

    // A purchase answer as it arrives: longer than the read extent, with one hero entry.
    auto received = Header(600, 2201);
    Poke(received, 385, {1});
    Poke(received, 485, {0x0D, 0xF0, 0xAD, 0x0B, 0, 0, 0, 0});
    ASSERT_TRUE(
        parser.PushPacket(received.data(), static_cast<int>(received.size()), GCPacketSource::GameServer));
    // A purchase answer cut short of its read extent is dropped by the view.
    auto cut = Header(400, 2201);
    ASSERT_TRUE(parser.PushPacket(cut.data(), static_cast<int>(cut.size()), GCPacketSource::GameServer));

    GPPacket3559 start;
    ASSERT_EQ(start.Set(5), 1);
    ASSERT_TRUE(parser.PushPacket(&start, start.GetSize(), GCPacketSource::Local));

    EXPECT_EQ(parser.DispatchQueued(), 3);
    ASSERT_EQ(g_seen.size(), 2u);
    EXPECT_EQ(g_seen[0].id, 2201);
    EXPECT_EQ(g_seen[0].serial, 0x0BADF00Du);
    EXPECT_EQ(g_seen[0].heroes, 1);
    EXPECT_EQ(g_seen[1].id, 3559);
    EXPECT_EQ(g_seen[1].value, 5u);
}

} // namespace
