// The game send path against a peer on 127.0.0.1: pending marks, login state, retained copy, send modes and
// the receiving side's unscrambling and pending end.
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "Game/data/rules/GPGameUtil.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/protocol/core/GPPacketBase.h"
#include "Game/session/ChatNetClient.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GCNetworkEventSink.h"
#include "Game/session/GameNetClient.h"
#include "tests/Game/protocol/PacketBytes.h"
#include "devworld/GameServerPeer.h"

namespace {

using PacketBytes::Header;
using TestSupport::GameServerPeer;
using PathBytes = std::vector<uint8_t>;

// Header writes the first six bytes from size and id; the rest gets fill plus index, wrapped to a
// byte. With the default fill, byte 6 is 0x60 and byte 7 is 0x61, so a shifted or cut body fails a
// comparison.
PathBytes SendPathPacket(uint16_t id, uint16_t size = 16, uint8_t fill = 0x5A) {
    PathBytes bytes = Header(size, id);
    for (size_t i = 6; i < bytes.size(); ++i) {
        bytes[i] = static_cast<uint8_t>(fill + i);
    }
    return bytes;
}

// The bytes come by non-const reference because the client stamps the sequence number into the
// caller's buffer. The tests later compare that same buffer with the retained copy and with what
// the peer received.
int SendBytes(GameNetClient& client, PathBytes& bytes) {
    return client.SendPacket(reinterpret_cast<GPPacketBase*>(bytes.data()), static_cast<int>(bytes.size()));
}

// Works on the process-wide client, manager and parser. SetUp switches the network on, since a
// send with it off returns 0, and allocates receive buffers, since an answer that finds no free
// buffer is dropped.
class GameSendPathTest : public ::testing::Test {
protected:
    void SetUp() override {
        GCClientManager::GetInstance().SetNetworkEnabled(true);
        GCPacketParser::GetInstance().AllocateBuffers(8);
    }
    // The tests go on using these references after ResetInstance, so they depend on that call
    // leaving the singletons at the same address.
    GameNetClient& m_game = GameNetClient::GetInstance();
    GCClientManager& m_clients = GCClientManager::GetInstance();
};

// An unconnected send always returns 0 here, but it moves the login state to DetectDisconnect for
// ids such as 290 and 200 and leaves it at None for 10 and 3414. What happens to the retained copy
// does not hang on the connection: 260 clears it and 2050 leaves it in both cases.
TEST_F(GameSendPathTest, IdsConnectedOrNotWithTheRetainedCopy) {
    struct Case {
        uint16_t id;
        bool connected;
        bool sent;
        uint32_t loginState;
        bool pending; // the request table marks it (only once connected)
        int retained; // 1 stored, 0 untouched, -1 cleared
    };
    const Case cases[] = {
        {290, false, false, GameNetClient::DetectDisconnect, false, 1},
        {10, false, false, GameNetClient::None, false, 0},
        {3414, false, false, GameNetClient::None, false, -1},
        {200, false, false, GameNetClient::DetectDisconnect, false, 0},
        {2050, false, false, GameNetClient::DetectDisconnect, false, 0},
        {260, false, false, GameNetClient::DetectDisconnect, false, -1},
        {2100, true, true, GameNetClient::None, true, 1},
        {260, true, true, GameNetClient::None, true, -1},
        {2050, true, true, GameNetClient::None, true, 0},
        {10, true, true, GameNetClient::None, false, 0},
        {1335, true, true, GameNetClient::None, true, 0},
        {199, true, true, GameNetClient::None, false, 0},
        {201, true, true, GameNetClient::None, false, -1},
    };
    GameServerPeer peer;
    for (const Case& c : cases) {
        GameNetClient::ResetInstance();
        GCClientManager::ResetInstance();
        m_clients.SetNetworkEnabled(true);
        if (c.connected) {
            ASSERT_TRUE(peer.Connect(m_game));
        }
        // The earlier packet is 20 bytes long and the tested one 16, so the length alone tells
        // which of the two is retained.
        PathBytes earlier = SendPathPacket(3090, 20, 1); // a retained packet before
        SendBytes(m_game, earlier);
        // The earlier send may itself have moved the login state or marked a request, so both are
        // put back before the send under test.
        m_game.SetLoginState(GameNetClient::None);
        m_clients.SetPendingRequest(false, 0);
        m_clients.SetTimeMs(4321);

        PathBytes packet = SendPathPacket(c.id);
        EXPECT_EQ(SendBytes(m_game, packet), c.sent ? 1 : 0) << c.id << " " << c.connected;
        EXPECT_EQ(m_game.GetLoginState(), c.loginState) << c.id << " " << c.connected;
        EXPECT_EQ(m_clients.IsRequestPending(), c.pending) << c.id;
        if (c.pending) {
            EXPECT_EQ(m_clients.GetPendingRequestId(), c.id);
            EXPECT_EQ(m_clients.GetPendingSinceMs(), 4321u);
        }
        const PathBytes kept(m_game.GetSavedRequest(),
                             m_game.GetSavedRequest() + m_game.GetSavedRequestLength());
        if (c.retained == 1) {
            EXPECT_EQ(kept, packet) << c.id << ": stored as sent, sequence stamped";
        } else if (c.retained == 0) {
            EXPECT_EQ(kept.size(), 20u) << c.id << ": the earlier copy stays";
        } else {
            EXPECT_TRUE(kept.empty()) << c.id << ": cleared";
            EXPECT_EQ(m_game.GetSavedRequest()[0], 0) << "the whole buffer is cleared";
        }
        if (c.connected) {
            m_game.Disconnect(true);
        }
    }
}

// A send refused by the duplicate-login block or the disabled network must not look like a lost
// link: the state stays None and nothing is retained or pending, although 2100 is retained and
// marked when it does go out.
TEST_F(GameSendPathTest, BlockedOrDisabledSendsRefuseSilentlyButCount) {
    GameServerPeer peer;
    ASSERT_TRUE(peer.Connect(m_game));
    PathBytes packet = SendPathPacket(2100);
    m_clients.SetDuplicateLoginBlocked(true);
    EXPECT_EQ(SendBytes(m_game, packet), 0);
    m_clients.SetDuplicateLoginBlocked(false);
    m_clients.SetNetworkEnabled(false);
    EXPECT_EQ(SendBytes(m_game, packet), 0);
    EXPECT_EQ(m_game.GetLoginState(), GameNetClient::None);
    EXPECT_EQ(m_game.GetSavedRequestLength(), 0u);
    EXPECT_FALSE(m_clients.IsRequestPending());
    m_clients.SetNetworkEnabled(true);
    ASSERT_EQ(SendBytes(m_game, packet), 1);
    GameServerPeer::Packet got;
    ASSERT_TRUE(peer.WaitForPacket(2100, &got));
    // Each refused call still uses up a sequence number: the blocked send takes 1, the disabled
    // one takes 2, and the first packet on the wire carries 3.
    EXPECT_EQ(got.sequence, 3);
}

// The mode picks the cipher and the id refines it. Mode 2 gives type 38 with key mode 2 and
// compresses 290 and 340 but not 291; mode 3 gives type 38 with key mode 1 and leaves even 290
// uncompressed. Id 10 stays at type 0 in both.
TEST_F(GameSendPathTest, ContextsPerModeAndId) {
    struct Case {
        uint32_t mode;
        uint16_t id;
        int encryptedType;
        int keyMode;
        bool compressed;
    };
    const Case cases[] = {
        {0, 260, 0, 0, false}, {2, 260, 38, 2, false}, {2, 290, 38, 2, true},  {2, 291, 38, 2, false},
        {2, 340, 38, 2, true}, {2, 1347, 38, 2, true}, {2, 1375, 38, 2, true}, {2, 3090, 38, 2, true},
        {2, 10, 0, 0, false},  {3, 260, 38, 1, false}, {3, 290, 38, 1, false}, {3, 10, 0, 0, false},
        {1, 260, 0, 0, false}, {7, 260, 0, 0, false},
    };
    GameServerPeer peer;
    ASSERT_TRUE(peer.Connect(m_game));
    size_t n = 0;
    for (const Case& c : cases) {
        m_clients.SetGameSendMode(c.mode);
        // Long enough to be compressed when the context asks for it.
        PathBytes packet = SendPathPacket(c.id, 400, 0);
        // One repeated byte over 394 positions compresses well, so the compressed flag depends on
        // the context and not on the data.
        std::fill(packet.begin() + 6, packet.end(), 0x41);
        const PathBytes original = packet;
        ASSERT_EQ(SendBytes(m_game, packet), 1) << c.mode << " " << c.id;
        // n counts the packets already checked on this connection, so the wait ends once this
        // row's own packet is in.
        ASSERT_TRUE(peer.WaitUntil([&] { return peer.Received().size() > n; }));
        const GameServerPeer::Packet got = peer.Received()[n++];
        EXPECT_EQ(got.encryptedType, c.encryptedType) << c.mode << " " << c.id;
        EXPECT_EQ(got.mode, c.keyMode) << c.mode << " " << c.id;
        EXPECT_EQ(got.compressed, c.compressed) << c.mode << " " << c.id;
        if (c.mode == 1) {
            PathBytes plain = got.bytes;
            GPGameUtil::Scramble(plain.data(), static_cast<int32_t>(plain.size()));
            EXPECT_NE(got.bytes, original);
            PathBytes stamped = original;
            // The original was copied before the send and lacks the sequence number, so the
            // received one is taken over. This is the 13th send, so the number fits in byte 4.
            stamped[4] = plain[4];
            EXPECT_EQ(plain, stamped) << "mode 1 scrambles, one pass undoes it";
        } else {
            EXPECT_EQ(got.bytes, packet);
        }
    }
}

// A second Scramble pass undoes the first. Were the scrambled form retained, the resend would turn
// it back into plain bytes and the peer's own pass would then garble them; equal contents for both
// packets rule that out.
TEST_F(GameSendPathTest, ModeOneRetainsTheCopyUnscrambledSoAResendScramblesOnce) {
    GameServerPeer::Config config;
    config.scrambled = true;
    GameServerPeer peer(config);
    m_clients.SetGameSendMode(1);
    ASSERT_TRUE(peer.Connect(m_game));
    PathBytes packet = SendPathPacket(2100, 59);
    const PathBytes original = packet;
    ASSERT_EQ(SendBytes(m_game, packet), 1);
    ASSERT_TRUE(m_game.ResendSavedRequest());
    GameServerPeer::Packet first, second;
    ASSERT_TRUE(peer.WaitForPacket(2100, &first));
    // The last argument skips one match, which picks the second 2100 instead of the first again.
    ASSERT_TRUE(peer.WaitForPacket(2100, &second, 1));
    PathBytes expected = original;
    expected[4] = 1;
    EXPECT_EQ(first.bytes, expected);
    expected[4] = 2;
    EXPECT_EQ(second.bytes, expected) << "the resend reads as the first did, with a new sequence";

    GameNetClient::ResetInstance();
    EXPECT_FALSE(GameNetClient::GetInstance().ResendSavedRequest()) << "nothing retained: nothing sent";
}

// No request is pending at the drop, so the loss itself leaves the state at None and
// DetectDisconnect can come only from the refused 2100. The keep-alive has to go first: after 2100
// the state could no longer show that id 10 leaves it alone.
TEST_F(GameSendPathTest, AKitRefusalOfAConnectedSendMarksTheLinkLostButNotForTheKeepAlive) {
    GameServerPeer peer;
    ASSERT_TRUE(peer.Connect(m_game));
    // Lengths the kit refuses while the game path takes them: above the kit's own message limit cannot be
    // reached (8192 is the game's), so the refusal is made by a kit client that is gone.
    peer.Drop();
    ASSERT_TRUE(GameServerPeer::PumpUntil(m_game, [&] { return !m_game.IsConnected(); }));
    PathBytes keepAlive = SendPathPacket(10, 6);
    EXPECT_EQ(SendBytes(m_game, keepAlive), 0);
    EXPECT_EQ(m_game.GetLoginState(), GameNetClient::None);
    PathBytes request = SendPathPacket(2100, 59);
    EXPECT_EQ(SendBytes(m_game, request), 0);
    EXPECT_EQ(m_game.GetLoginState(), GameNetClient::DetectDisconnect);
    EXPECT_EQ(m_game.GetSavedRequestLength(), 59u) << "kept for the reconnect";
}

// The incoming id decides whether the wait for request 2100 ends: 2101 and 21 end it, 2103 and 999
// do not, though all four are queued.
TEST_F(GameSendPathTest, ReceivingEndsThePendingRequestOnlyOnAQueuedAnswer) {
    GameServerPeer peer;
    ASSERT_TRUE(peer.Connect(m_game));
    GCPacketParser& parser = GCPacketParser::GetInstance();
    struct Case {
        uint16_t id;
        bool ends;
    };
    for (const Case& c : {Case{2101, true}, Case{2103, false}, Case{21, true}, Case{999, false}}) {
        m_clients.SetPendingRequest(true, 2100);
        const int queued = parser.GetQueuedCount();
        peer.Send(GameServerPeer::ZeroRecord(c.id), 2);
        ASSERT_TRUE(GameServerPeer::PumpUntil(m_game, [&] { return parser.GetQueuedCount() > queued; }))
            << c.id;
        EXPECT_EQ(m_clients.IsRequestPending(), !c.ends) << c.id;
    }
    // Dispatching empties the queue, so the zero count expected at the end means that nothing new
    // was queued.
    parser.DispatchQueued();

    // A full receive pool drops the answer: the request stays pending for its time-out.
    std::vector<GCPacketBuffer*> taken;
    // Popping until null holds back the free buffers, which leaves the receiving side with nowhere
    // to put a packet.
    while (GCPacketBuffer* buffer = parser.GetFreePool()->Pop(true)) {
        taken.push_back(buffer);
    }
    m_clients.SetPendingRequest(true, 2100);
    peer.Send(GameServerPeer::ZeroRecord(2101), 2);
    peer.Send(GameServerPeer::ZeroRecord(10), 0);
    // A dropped packet leaves no sign to wait for, so the connection is pumped a fixed number of
    // times.
    for (int i = 0; i < 200; ++i) {
        GameServerPeer::PumpOnce(m_game);
    }
    EXPECT_TRUE(m_clients.IsRequestPending());
    EXPECT_EQ(parser.GetQueuedCount(), 0);
    for (GCPacketBuffer* buffer : taken) {
        parser.GetFreePool()->Push(buffer);
    }
}

// A lost link starts the reconnect when a request is pending and the duplicate-login block is off;
// if either condition fails, the state stays None. The state belongs to the game client, so losing
// the chat connection moves it too.
TEST_F(GameSendPathTest, LosingEitherConnectionWhileARequestWaitsStartsTheReconnect) {
    struct Case {
        bool chat;
        bool pending;
        bool blocked;
        uint32_t state;
    };
    const Case cases[] = {
        {false, true, false, GameNetClient::DetectDisconnect},
        {true, true, false, GameNetClient::DetectDisconnect},
        {false, false, false, GameNetClient::None},
        {true, true, true, GameNetClient::None},
        {false, true, true, GameNetClient::None},
    };
    for (const Case& c : cases) {
        GameServerPeer peer;
        // The casts give both branches one type; a conditional between two different client
        // classes would not compile.
        NetClientWrapper& wrapper = c.chat ? static_cast<NetClientWrapper&>(ChatNetClient::GetInstance())
                                           : static_cast<NetClientWrapper&>(m_game);
        ASSERT_TRUE(peer.Connect(wrapper, c.chat ? 3 : 2));
        // Non-zero values are planted so that the zeros read after the loss prove a reset, which
        // is expected in blocked and idle rows as well.
        wrapper.GetEventSink()->SetEnterState(2);
        wrapper.GetEventSink()->SetReconnectTimeMs(77);
        m_game.SetLoginState(GameNetClient::None);
        m_clients.SetPendingRequest(c.pending, 2100);
        m_clients.SetDuplicateLoginBlocked(c.blocked);
        peer.Drop();
        ASSERT_TRUE(GameServerPeer::PumpUntil(wrapper, [&] { return !wrapper.IsConnected(); }));
        EXPECT_EQ(m_game.GetLoginState(), c.state) << c.chat << c.pending << c.blocked;
        EXPECT_EQ(wrapper.GetEventSink()->GetEnterState(), 0u);
        EXPECT_EQ(wrapper.GetEventSink()->GetReconnectTimeMs(), 0u);
        // The manager is shared by the rows, so a block left on would carry over into the next
        // one.
        m_clients.SetDuplicateLoginBlocked(false);
    }
}

} // namespace
