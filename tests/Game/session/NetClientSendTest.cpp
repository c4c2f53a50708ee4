#include <vector>

#include <gtest/gtest.h>

#include "Game/protocol/login/GPLoginHeaderPackets.h"
#include "Game/protocol/connection/GPPacket220.h"
#include "Game/protocol/login/GPPacket260.h"
#include "Game/session/ChatNetClient.h"
#include "Game/session/GameNetClient.h"

namespace {

std::vector<uint8_t> WithoutSequence(std::vector<uint8_t> bytes) {
    bytes[4] = 0;
    bytes[5] = 0;
    return bytes;
}

TEST(NetClientSendTest, StampsEachGamePacketWithTheNextSequence) {
    GPDateTime when;
    when.Set(2024, 3, 5, 14, 7, 9);
    GPPacket260 packet;
    ASSERT_EQ(packet.Set(11001, 2, &when, 0), 1);
    const std::vector<uint8_t> built(packet.GetBytes(), packet.GetBytes() + packet.GetSize());

    GameNetClient client;
    for (int i = 0; i < 12; ++i) {
        ASSERT_EQ(client.SendPacket(&packet, packet.GetSize()), 1);
    }
    std::vector<std::vector<uint8_t>> sent = client.TakeSentPackets();
    ASSERT_EQ(sent.size(), 12u);
    const uint16_t expected[12] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1};
    for (size_t i = 0; i < sent.size(); ++i) {
        ASSERT_EQ(sent[i].size(), 28u);
        EXPECT_EQ(sent[i][4] | sent[i][5] << 8, expected[i]) << i;
        EXPECT_EQ(WithoutSequence(sent[i]), built) << "only the sequence changes";
    }
    EXPECT_EQ(packet.GetSequence(), 1);
    EXPECT_TRUE(client.TakeSentPackets().empty());
}

TEST(NetClientSendTest, RefusesLengthsOutsideAPacket) {
    GameNetClient client;
    GPPacket10 heartbeat;
    EXPECT_EQ(client.SendPacket(nullptr, 6), 0);
    EXPECT_EQ(client.SendPacket(&heartbeat, 0), 0);
    EXPECT_EQ(client.SendPacket(&heartbeat, 5), 0);
    EXPECT_EQ(client.SendPacket(&heartbeat, -1), 0);
    EXPECT_EQ(client.SendPacket(&heartbeat, 8193), 0);
    EXPECT_TRUE(client.TakeSentPackets().empty());
    // A refused packet does not advance the counter.
    ASSERT_EQ(client.SendPacket(&heartbeat, heartbeat.GetSize()), 1);
    EXPECT_EQ(client.TakeSentPackets().at(0)[4], 0);
}

TEST(NetClientSendTest, ChatKeepsACounterOfItsOwn) {
    GameNetClient game;
    ChatNetClient chat;
    GPPacket10 heartbeat;
    GPPacket220 join;
    ASSERT_EQ(join.Set(7, "account", 9, 3, 2), 1);
    game.SendPacket(&heartbeat, heartbeat.GetSize());
    game.SendPacket(&heartbeat, heartbeat.GetSize());
    ASSERT_EQ(chat.Send(&join, join.GetSize()), 1);
    ASSERT_EQ(chat.Send(&heartbeat, heartbeat.GetSize()), 1);
    EXPECT_EQ(chat.Send(&heartbeat, 4), 0);
    std::vector<std::vector<uint8_t>> sent = chat.TakeSentPackets();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].size(), 90u);
    EXPECT_EQ(sent[0][4], 0);
    EXPECT_EQ(sent[1][4], 1);
    EXPECT_EQ(game.TakeSentPackets().at(1)[4], 1);
}

} // namespace
