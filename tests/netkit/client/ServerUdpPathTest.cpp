#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>

#include "KitClientTestSupport.h"
#include "OfflineClient.h"
#include "client/MessageType.h"
#include "transport/Kqueue_Reactor.h"
#include "transport/UdpSocket_C.h"

using namespace Netkit;
using KitClientTest::OfflineClient;

namespace {

using Bytes = std::vector<unsigned char>;

Bytes Build(const std::function<void(CMessage&)>& write) {
    CMessage message;
    message.UseInternalBuffer();
    write(message);
    return Bytes(message.GetData(), message.GetData() + message.GetLength());
}

constexpr uint32_t Loopback = 0x0100007F; // 127.0.0.1

// A client's UDP socket on 127.0.0.1 on a reactor that never runs: the test sends and receives itself.
class LoopbackUdp {
public:
    explicit LoopbackUdp(OfflineClient& owner) : m_owner(owner) {
        CriticalSectionLock lock(m_owner.GetCriticalSection());
        m_owner.m_reactor = &m_reactor;
        m_socket = RefCount<IHasAsyncIo>(new CUdpSocket_C(&m_owner, nullptr));
        m_bound = Socket().CreateSocket(AddrPort(Loopback, 0));
    }
    ~LoopbackUdp() {
        CriticalSectionLock lock(m_owner.GetCriticalSection());
        m_socket.Reset();
    }
    LoopbackUdp(const LoopbackUdp&) = delete;
    LoopbackUdp& operator=(const LoopbackUdp&) = delete;

    bool Bound() const { return m_bound; }
    CUdpSocket_C& Socket() { return *static_cast<CUdpSocket_C*>(m_socket.get()); }
    RefCount<IHasAsyncIo> Handle() { return m_socket; }
    AddrPort Address() { return Socket().m_localAddr; }

    // Puts what the socket has queued on the wire.
    void Flush() {
        CriticalSectionLock lock(m_owner.GetCriticalSection());
        Socket().NonBlockSendUntilWouldBlock();
    }
    // The kit messages that have reached the socket (loopback delivers within the send call).
    std::vector<Bytes> Take() {
        CriticalSectionLock lock(m_owner.GetCriticalSection());
        Socket().NonBlockRecvUntilWouldBlock();
        std::vector<Bytes> out;
        while (!m_owner.m_receivedMessageList.IsEmpty()) {
            const CMessage& m = m_owner.m_receivedMessageList.RemoveHead().m_unsafeMessage;
            out.emplace_back(m.GetData(), m.GetData() + m.GetLength());
        }
        return out;
    }

private:
    OfflineClient& m_owner;
    CKqueue_Reactor m_reactor;
    RefCount<IHasAsyncIo> m_socket;
    bool m_bound = false;
};

} // namespace

TEST(ServerUdpPath, UnansweredServerHolepunchSendsSixPunches7300MsApartThenStops) {
    KitClientTest::ClockOffset clock;
    // The server's UDP port: a kit socket whose owner is host 1, so the punches addressed to the server
    // pass its route check.
    OfflineClient server;
    {
        CriticalSectionLock lock(server.GetCriticalSection());
        server.m_localHostID = HostID_Server;
    }
    LoopbackUdp serverPort(server);
    ASSERT_TRUE(serverPort.Bound());
    OfflineClient client;
    LoopbackUdp clientPort(client);
    ASSERT_TRUE(clientPort.Bound());
    {
        CriticalSectionLock lock(client.GetCriticalSection());
        client.m_toServerUdpSocket = clientPort.Handle();
        client.m_ToServerUdp_fallbackable->m_serverAddr = serverPort.Address();
    }
    const Guid magic{0x5EED0013, 0x0102, 0x0304, {1, 3, 5, 7, 9, 11, 13, 15}};
    ASSERT_TRUE(client.Receive(Build([&](CMessage& m) {
                                   m.Write(static_cast<uint8_t>(MessageType::RequestStartServerHolepunch));
                                   m.Write(magic);
                               }),
                               HostID_Server));

    // One heartbeat step of the connected client: the punch, when due, goes on the wire.
    auto step = [&]() {
        {
            CriticalSectionLock lock(client.GetCriticalSection());
            client.ConditionalServerHolepunch();
        }
        clientPort.Flush();
        return serverPort.Take();
    };
    int punches = 0;
    for (int attempt = 1; attempt <= 6; ++attempt) {
        SCOPED_TRACE(attempt);
        const std::vector<Bytes> got = step();
        ASSERT_EQ(1u, got.size()) << "punch " << attempt << " is due";
        CMessage m;
        m.UseInternalBuffer();
        m.Write(got[0].data(), static_cast<int>(got[0].size()));
        m.SetReadOffset(0);
        uint8_t type = 0;
        Guid sent{};
        ASSERT_TRUE(m.Read(type) && m.Read(sent));
        EXPECT_EQ(static_cast<uint8_t>(MessageType::ServerHolepunch), type);
        EXPECT_EQ(magic, sent);
        ++punches;
        clock.Advance(7000);
        EXPECT_TRUE(step().empty()) << "not before 7300 ms";
        clock.Advance(400);
    }
    EXPECT_EQ(6, punches);
    // After the sixth the punch waits for the server to start it again.
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(step().empty()) << "no seventh punch";
        clock.Advance(7300 * 10);
    }
    CriticalSectionLock lock(client.GetCriticalSection());
    EXPECT_EQ(std::numeric_limits<int64_t>::max(), client.m_ToServerUdp_fallbackable->m_nextHolepunchTime);
}

TEST(ServerUdpPath, ServerTimeReplySmoothsThePingAndPostsTheEvent) {
    KitClientTest::ClockOffset clock;
    OfflineClient client;
    client.m_serverUdpPingMs = 40;
    const int64_t now = KitCurrentTimeMs();
    Bytes reply = Build([&](CMessage& m) {
        m.Write(static_cast<uint8_t>(MessageType::ReplyServerTime));
        m.Write(static_cast<int64_t>(now - 100));
        m.Write(static_cast<int64_t>(now - 5000));
    });
    ASSERT_TRUE(client.Receive(reply, HostID_Server));
    // The kit clock runs on: each millisecond between building and receiving adds half a millisecond to
    // the ping, so a loaded machine may read a little more than the exact 50 and 48.
    const int64_t late = KitCurrentTimeMs() - now;
    EXPECT_NEAR(50, static_cast<int64_t>(client.m_serverUdpRecentPingMs), 1 + late);
    EXPECT_NEAR(48, static_cast<int64_t>(client.m_serverUdpPingMs), 1 + late);
    EXPECT_NEAR(5000 - 48, client.m_serverTimeDiffMs, 2 + late);
    // From a peer it changes nothing.
    const auto ping = client.m_serverUdpPingMs;
    ASSERT_TRUE(client.Receive(reply, 9));
    EXPECT_EQ(ping, client.m_serverUdpPingMs);
}

// The server time reply marks the server's unreliable ping as measured; the ping queries report it.
TEST(ServerUdpPath, ServerTimeReplyMakesTheServersUnreliablePingKnown) {
    OfflineClient client;
    ErrorCode error = ErrorCode_Unexpected;
    client.GetSmoothedUnreliablePingMs(HostID_Server, &error);
    EXPECT_EQ(ErrorCode_ValueMissing, error);
    const int64_t now = KitCurrentTimeMs();
    ASSERT_TRUE(client.Receive(Build([&](CMessage& m) {
                                   m.Write(static_cast<uint8_t>(MessageType::ReplyServerTime));
                                   m.Write(static_cast<int64_t>(now - 100));
                                   m.Write(static_cast<int64_t>(now));
                               }),
                               HostID_Server));
    error = ErrorCode_Unexpected;
    EXPECT_GE(client.GetUnreliablePingMs(HostID_Server, &error), 50);
    EXPECT_EQ(ErrorCode_Ok, error);
    error = ErrorCode_Unexpected;
    EXPECT_GE(client.GetSmoothedUnreliablePingMs(HostID_Server, &error), 1);
    EXPECT_EQ(ErrorCode_Ok, error);
}

TEST(ServerUdpPath, ClocksFromTheWireAtTheirLimitsStayBounded) {
    OfflineClient client;
    RefCount<CRemotePeer_C> peer = client.AddPeer(7, false);
    const int64_t extremes[] = {std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max()};
    for (int64_t clientTime : extremes) {
        for (int64_t serverTime : extremes) {
            ASSERT_TRUE(client.Receive(Build([&](CMessage& m) {
                                           m.Write(static_cast<uint8_t>(MessageType::ReplyServerTime));
                                           m.Write(clientTime);
                                           m.Write(serverTime);
                                       }),
                                       HostID_Server));
            EXPECT_LE(std::abs(client.m_serverTimeDiffMs), int64_t(1) << 53);
            // The server time the application reads back must not wrap either.
            const int64_t serverNow = client.GetServerTimeMs();
            EXPECT_EQ(serverTime < 0, serverNow < 0);
        }
        ASSERT_TRUE(client.Receive(Build([&](CMessage& m) {
                                       m.Write(static_cast<uint8_t>(MessageType::P2PReliablePong));
                                       m.Write(clientTime);
                                   }),
                                   7));
        EXPECT_GE(peer->m_recentReliablePingMs, 1);
    }
}

TEST(ServerUdpPath, RelayedMessagesNeedTheServerAKnownPeerAndAFinalLength) {
    OfflineClient client;
    client.AddPeer(7, false);
    Bytes inner = {static_cast<unsigned char>(MessageType::UserMessage), 0xAB, 0xCD};
    auto relay = [&](HostID peer, int64_t length) {
        return Build([&](CMessage& m) {
            m.Write(static_cast<uint8_t>(MessageType::UnreliableRelay2));
            m.Write(peer);
            m.WriteScalar(length);
            m.Write(inner.data(), static_cast<int>(inner.size()));
        });
    };
    ASSERT_TRUE(client.Receive(relay(7, 3), HostID_Server));
    std::vector<CFinalUserWorkItem> items = client.TakeItems();
    ASSERT_EQ(1u, items.size());
    EXPECT_EQ(7u, items[0].m_receivedMessage.m_remoteHostID);
    EXPECT_TRUE(items[0].m_receivedMessage.m_relayed);
    // Dropped: what a malformed or misdirected one leaves unread is reported as a bad format.
    struct Case {
        HostID peer;
        int64_t length;
        HostID sender;
        bool reported;
    } dropped[] = {{7, 2, HostID_Server, true},
                   {7, -1, HostID_Server, true},
                   {8, 3, HostID_Server, false},
                   {7, 3, 9, true}};
    for (const Case& c : dropped) {
        SCOPED_TRACE(testing::Message() << c.peer << " " << c.length << " " << c.sender);
        client.Receive(relay(c.peer, c.length), c.sender);
        items = client.TakeItems();
        ASSERT_EQ(c.reported ? 1u : 0u, items.size());
        if (c.reported) {
            EXPECT_EQ(LocalEventType_Error, items[0].m_event.m_type);
            EXPECT_EQ(ErrorCode_InvalidPacketFormat, items[0].m_event.m_errorInfo->m_errorType);
        }
    }
}

TEST(ServerUdpPath, RelayedReliableFramesFeedThePeersStream) {
    OfflineClient client;
    RefCount<CRemotePeer_C> peer = client.AddPeer(7, false);
    peer->m_ToPeerReliableUdp.ResetEngine(100);
    // The frame data is the peer's reliable stream: one compact frame around a user message.
    Bytes stream = {0x13, 0x57, 1, 3, static_cast<unsigned char>(MessageType::UserMessage), 1, 2};
    auto frame = [&](MessageType type, uint32_t number, HostID sender) {
        Bytes message = Build([&](CMessage& m) {
            m.Write(static_cast<uint8_t>(type));
            m.Write(static_cast<HostID>(7));
            m.Write(number);
            m.WriteScalar(static_cast<int64_t>(stream.size()));
            m.Write(stream.data(), static_cast<int>(stream.size()));
        });
        client.Receive(message, sender);
        size_t delivered = 0;
        for (const CFinalUserWorkItem& item : client.TakeItems())
            delivered += item.m_type == FinalUserWorkItemType_UserMessage ? 1 : 0;
        return delivered;
    };
    // From a peer the frame is no server's: nothing reaches the stream.
    EXPECT_EQ(0u, frame(MessageType::LingerDataFrame2, 100, 9));
    EXPECT_EQ(0u, frame(MessageType::ReliableRelay2, 101, HostID_Server));
    EXPECT_EQ(2u, frame(MessageType::LingerDataFrame2, 100, HostID_Server));
}

TEST(ServerUdpPath, ForwardListingTheOwnIdDeliversOnceAndSendsToNobody) {
    OfflineClient client;
    Bytes payload = {static_cast<unsigned char>(MessageType::UserMessage), 9, 9};
    auto forward = [&](const Bytes& body) {
        return Build([&](CMessage& m) {
            m.Write(static_cast<uint8_t>(MessageType::PeerForward1));
            m.Write(static_cast<uint8_t>(2));
            m.WriteScalar(static_cast<int64_t>(77));
            m.WriteScalar(static_cast<int64_t>(1));
            m.Write(static_cast<HostID>(OfflineClient::LocalHostID));
            m.WriteScalar(static_cast<int64_t>(body.size()));
            if (!body.empty())
                m.Write(body.data(), static_cast<int>(body.size()));
        });
    };
    ASSERT_TRUE(client.Receive(forward(payload), HostID_Server));
    std::vector<CFinalUserWorkItem> items = client.TakeItems();
    ASSERT_EQ(1u, items.size());
    EXPECT_EQ(HostID_Server, items[0].m_receivedMessage.m_remoteHostID);
    client.Receive(forward(Bytes()), HostID_Server);
    EXPECT_TRUE(client.TakeItems().empty());
    // A forwarded copy from a peer not reached directly on its own socket is refused.
    Bytes second = Build([&](CMessage& m) {
        m.Write(static_cast<uint8_t>(MessageType::PeerForward2));
        ByteArray bytes;
        bytes.AddRange(payload.data(), static_cast<int>(payload.size()));
        m.Write(bytes);
    });
    client.Receive(second, 9);
    EXPECT_TRUE(client.TakeItems().empty());
}

TEST(ServerUdpPath, SpeedReplyBeforeTheSocketExistsChangesNothing) {
    OfflineClient client;
    Bytes reply = Build([&](CMessage& m) {
        m.Write(static_cast<uint8_t>(MessageType::ReplyReceiveSpeedAtReceiverSide_NoRelay));
        m.Write(static_cast<uint64_t>(123456));
    });
    EXPECT_TRUE(client.Receive(reply, HostID_Server));
    EXPECT_EQ(nullptr, client.Get_ToServerUdpSocket());
}

TEST(ServerUdpPath, SecondLossStopsHolePunchingAndTheEventIsAlways28) {
    KitClientTest::ClockOffset clock;
    OfflineClient client;
    CriticalSectionLock lock(client.GetCriticalSection());
    CFallbackableUdpLayer_C& layer = *client.m_ToServerUdp_fallbackable;
    layer.SetRealUdpEnabled(true);
    const int64_t before = KitCurrentTimeMs();
    client.FallbackServerUdpToTcp(ErrorCode_UserRequest);
    const int64_t after = KitCurrentTimeMs();
    EXPECT_FALSE(layer.m_realUdpEnabled);
    EXPECT_GE(layer.m_nextHolepunchTime, before + 21900);
    EXPECT_LE(layer.m_nextHolepunchTime, after + 21900);
    layer.SetRealUdpEnabled(true);
    client.CheckServerUdpFallback();
    EXPECT_TRUE(layer.m_realUdpEnabled);
    clock.Advance(17201);
    client.CheckServerUdpFallback();
    EXPECT_FALSE(layer.m_realUdpEnabled);
    EXPECT_EQ(std::numeric_limits<int64_t>::max(), layer.m_nextHolepunchTime);
    int events = 0;
    for (auto pos = client.m_finalUserWorkItemList.GetHeadPosition(); pos != nullptr;) {
        CFinalUserWorkItem& item = client.m_finalUserWorkItemList.GetNext(pos);
        if (item.m_event.m_type == LocalEventType_ServerUdpChanged) {
            ++events;
            EXPECT_EQ(ErrorCode_ServerUdpBlocked, item.m_event.m_errorInfo->m_errorType);
        }
    }
    EXPECT_EQ(2, events);
}

TEST(ServerUdpPath, IntervalDivisorShortensTheTimeRequests) {
    OfflineClient client;
    client.SetIntervalDivisor(2);
    EXPECT_EQ(2150, client.DividedIntervalMs(CNetConfig::UnreliablePingIntervalMs));
    EXPECT_EQ(295, client.DividedIntervalMs(590));
}
