// A remote peer's periodic work and its fallback to the relay, driven with explicit kit times.

#include <gtest/gtest.h>

#include <algorithm>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

#include "client/P2PConnectionTrialContext.h"
#include "client/ReliableUdpHost.h"
#include "netkit/SendContext.h"
#include "tests/netkit/client/KitClientTestSupport.h"
#include "tests/netkit/client/OfflineClient.h"
#include "transport/FastSocket.h"
#include "transport/UdpPacketFragBoard.h"
#include "transport/UdpSocket_C.h"

using namespace Netkit;
using namespace KitClientTest;

namespace RemotePeerTests {

namespace {

constexpr HostID PeerID = 7;
constexpr int64_t T0 = 1000000;

std::vector<int> Ids(const std::vector<OfflineClient::Rmi>& calls) {
    std::vector<int> ids;
    for (const OfflineClient::Rmi& call : calls)
        ids.push_back(call.id);
    return ids;
}

Bytes Le32(uint32_t value) {
    return {static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8),
            static_cast<unsigned char>(value >> 16), static_cast<unsigned char>(value >> 24)};
}

Bytes Le64(int64_t value) {
    Bytes bytes;
    for (int i = 0; i < 8; ++i)
        bytes.push_back(static_cast<unsigned char>(static_cast<uint64_t>(value) >> (8 * i)));
    return bytes;
}

// Whether the UTF-16LE form of the text occurs in the bytes.
bool HasText(const Bytes& bytes, const std::string& text) {
    Bytes wide;
    for (char c : text) {
        wide.push_back(static_cast<unsigned char>(c));
        wide.push_back(0);
    }
    return std::search(bytes.begin(), bytes.end(), wide.begin(), wide.end()) != bytes.end();
}

// The relay-state events queued for the application, as (peer, reason).
std::vector<std::pair<HostID, int>> TakeRelayEvents(OfflineClient& client) {
    std::vector<std::pair<HostID, int>> events;
    for (CFinalUserWorkItem& item : client.TakeItems())
        if (item.m_event.m_type == LocalEventType_P2PRelayed)
            events.push_back({item.m_event.m_remoteHostID, item.m_event.m_errorInfo->m_errorType});
    return events;
}

// Warnings queued for the application, as (type, host, comment).
struct Warning {
    int type;
    HostID host;
    std::string comment;
};
std::vector<Warning> TakeWarnings(OfflineClient& client) {
    std::vector<Warning> warnings;
    for (CFinalUserWorkItem& item : client.TakeItems())
        if (item.m_event.m_type == LocalEventType_Warning)
            warnings.push_back({item.m_event.m_errorInfo->m_errorType, item.m_event.m_errorInfo->m_remote,
                                StringW2A(item.m_event.m_errorInfo->m_comment.GetString()).GetString()});
    return warnings;
}

// An offline client whose TCP connection seems bound to 127.0.0.1, so peer sockets can be made, with one
// peer whose peer-ping request is not due. The client lock is held throughout, as the networker holds it
// for the periodic work: the peer sockets are registered with the process's reactor.
struct PeerFixture {
    PeerFixture() : client(true) {
        SetTcpLocalIp("127.0.0.1");
        peer = client.AddPeer(PeerID, false);
        peer->m_lastPeerPingRequestTime = T0;
    }
    void SetTcpLocalIp(const char* ip) {
        client.Get_ToServerTcp()->m_localAddr = AddrPort::FromText(ip, 40000);
    }
    // Direct since t, with its last UDP receipt at t.
    void GoDirect(int64_t t) {
        peer->SetRelayedP2P(false);
        peer->m_directSince = t;
        peer->m_lastUdpReceiveTime = t;
    }

    CriticalSectionLock lock{CNetClientManager::GetCriticalSection()};
    OfflineClient client;
    RefCount<CRemotePeer_C> peer;
};

// A plain UDP sender on 127.0.0.1.
class RawSender {
public:
    RawSender() : m_fd(socket(AF_INET, SOCK_DGRAM, 0)) {}
    ~RawSender() { close(m_fd); }
    RawSender(const RawSender&) = delete;
    RawSender& operator=(const RawSender&) = delete;
    void SendTo(uint16_t port, const Bytes& bytes) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(port);
        sendto(m_fd, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    }

private:
    int m_fd;
};

// Counts the datagrams the client's sockets hand it.
class ReceivingClient : public OfflineClient {
public:
    ReceivingClient() : OfflineClient(true) {}
    void OnUdpReceived(CUdpSocket_C* socket, int) override {
        if (socket->GetOwnerPeer() != nullptr)
            ++m_peerDatagrams;
    }
    int m_peerDatagrams = 0;
};

} // namespace

TEST(RemotePeer, UdpSilenceFallsBackOnceWithOneRetrial) {
    PeerFixture f;
    ASSERT_TRUE(f.peer->CreateUdpSocketForGroupJoin(0));
    f.GoDirect(T0);

    // 17200 ms of silence is still within the limit.
    f.peer->Heartbeat(T0 + 17200);
    EXPECT_FALSE(f.peer->m_relayed);
    EXPECT_TRUE(f.client.TakeRmis().empty());

    f.peer->Heartbeat(T0 + 17201);
    EXPECT_TRUE(f.peer->m_relayed);
    EXPECT_TRUE(f.peer->m_relayStateChanged);
    EXPECT_EQ(1, f.peer->m_retrialCount);
    EXPECT_EQ(T0 + 17201 + 21900, f.peer->m_nextRetrialTime);
    std::vector<OfflineClient::Rmi> calls = f.client.TakeRmis();
    // No diagnostic while the server has not asked for logs; the disconnect notice with 26.
    ASSERT_EQ(std::vector<int>{64002}, Ids(calls));
    EXPECT_EQ((Bytes{7, 0, 0, 0, 26, 0, 0, 0}), calls[0].arguments);
    EXPECT_EQ((std::vector<std::pair<HostID, int>>{{PeerID, 26}}), TakeRelayEvents(f.client));

    // The re-trial comes strictly after its time, only while the socket is open.
    const int64_t due = f.peer->m_nextRetrialTime;
    f.peer->Heartbeat(due);
    EXPECT_FALSE(f.peer->m_p2pConnectionTrialContext);
    f.peer->Heartbeat(due + 1);
    ASSERT_TRUE(f.peer->m_p2pConnectionTrialContext);
    EXPECT_FALSE(f.peer->m_p2pConnectionTrialContext->IsPeerPhase());
    EXPECT_EQ(0, f.peer->m_nextRetrialTime);

    // Direct again and silent again: the second fallback schedules nothing.
    f.GoDirect(due + 10);
    f.peer->Heartbeat(due + 10 + 17201);
    EXPECT_TRUE(f.peer->m_relayed);
    EXPECT_FALSE(f.peer->m_p2pConnectionTrialContext);
    EXPECT_EQ(1, f.peer->m_retrialCount);
    EXPECT_EQ(0, f.peer->m_nextRetrialTime);
    EXPECT_EQ((std::vector<std::pair<HostID, int>>{{PeerID, 26}}), TakeRelayEvents(f.client));
}

TEST(RemotePeer, NoRetrialWithoutAnOpenSocket) {
    PeerFixture f;
    ASSERT_TRUE(f.peer->CreateUdpSocketForGroupJoin(0));
    f.GoDirect(T0);
    f.peer->Heartbeat(T0 + 17201);
    f.peer->Get_ToPeerUdpSocket()->CloseSocketOnly();
    f.peer->Heartbeat(T0 + 17201 + 21901);
    EXPECT_FALSE(f.peer->m_p2pConnectionTrialContext);
    EXPECT_EQ(T0 + 17201 + 21900, f.peer->m_nextRetrialTime);
}

TEST(RemotePeer, FallbackNoticesByReason) {
    struct Case {
        const char* name;
        ErrorCode reason;
        bool notify;
        std::vector<int> calls;
        bool event;
    };
    const std::vector<Case> cases = {
        {"periodic work: diagnostic, notice, event", ErrorCode_P2PUdpBlocked, true, {64009, 64002}, true},
        {"no common group: the notice alone", ErrorCode_NoCommonGroup, true, {64002}, false},
        {"no common group, server's order: nothing sent", ErrorCode_NoCommonGroup, false, {}, false},
        {"server's order: the event alone", ErrorCode_UserRequest, false, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PeerFixture f;
        f.client.m_enableLogToServer = true;
        // TCP and UDP totals told apart: the text adds both of each direction.
        f.client.m_stats.m_totalTcpSendBytes = 3000;
        f.client.m_stats.m_totalUdpSendBytes = 200;
        f.client.m_stats.m_totalTcpReceiveBytes = 40000;
        f.client.m_stats.m_totalUdpReceiveBytes = 10;
        f.GoDirect(T0);
        f.peer->FallbackP2PToRelay(c.notify, c.reason, T0 + 5000);
        EXPECT_TRUE(f.peer->m_relayed);
        EXPECT_EQ(T0 + 5000 + 21900, f.peer->m_nextRetrialTime);
        std::vector<OfflineClient::Rmi> calls = f.client.TakeRmis();
        EXPECT_EQ(c.calls, Ids(calls));
        EXPECT_EQ(c.event ? 1u : 0u, TakeRelayEvents(f.client).size());
        if (calls.size() == 2) {
            const Bytes& diagnostic = calls[0].arguments;
            ASSERT_GE(diagnostic.size(), 4u);
            // Both addresses unassigned, so equal: not behind a NAT, category 2.
            EXPECT_EQ(Le32(2), Bytes(diagnostic.begin(), diagnostic.begin() + 4));
            EXPECT_TRUE(HasText(diagnostic, "(first chance) to-peer client 7 UDP punch lost##Reason:26##"));
            EXPECT_TRUE(HasText(diagnostic, "##UDP kept time:5.000"));
            // The traffic totals, TCP and UDP together, are plain decimal numbers.
            EXPECT_TRUE(
                HasText(diagnostic, "##TotalSend=3200 TotalRecv=40010 PeerCount=1/1 NAT Name=##Process="));
        }

        // Already relayed: nothing at all, not even the notice.
        f.peer->FallbackP2PToRelay(true, ErrorCode_P2PUdpBlocked, T0 + 6000);
        EXPECT_TRUE(f.client.TakeRmis().empty());
        EXPECT_TRUE(TakeRelayEvents(f.client).empty());
        EXPECT_EQ(T0 + 5000 + 21900, f.peer->m_nextRetrialTime);
    }
}

TEST(RemotePeer, ALongReliableUdpDelayFallsBackWith27) {
    PeerFixture f;
    ASSERT_TRUE(f.peer->CreateUdpSocketForGroupJoin(0));
    f.GoDirect(T0);
    ReliableUdpHost* host = f.peer->m_ToPeerReliableUdp.m_host;
    // Frames go nowhere and no ack ever comes.
    host->SetFrameOutput([](void*, const ReliableUdpFrame&) {}, nullptr);
    const Bytes payload(100, 0x42);
    CSendFragRefs fragments;
    fragments.Add(payload.data(), static_cast<int>(payload.size()));
    host->Send(fragments);
    int64_t now = T0;
    for (; now < T0 + 60000 && !f.peer->m_relayed; now += 50) {
        // The peer still answers pings, so only the stream's delay can end the direct path.
        f.peer->m_lastUdpReceiveTime = now;
        f.peer->m_lastPeerPingRequestTime = now;
        f.peer->Heartbeat(now);
    }
    ASSERT_TRUE(f.peer->m_relayed);
    EXPECT_EQ((std::vector<std::pair<HostID, int>>{{PeerID, 27}}), TakeRelayEvents(f.client));
    // Not before the delay passed 20000 ms.
    EXPECT_GT(now - 50 - T0, 20000);
}

// The stream to a direct peer steps in every millisecond of the kit's clock, and between two steps as soon as
// an ack opens the window for whole frames that wait.
TEST(RemotePeer, TheReliableUdpStreamStepsEachMillisecondAndWhenAnAckOpensTheWindow) {
    PeerFixture f;
    ASSERT_TRUE(f.peer->CreateUdpSocketForGroupJoin(0));
    f.GoDirect(T0);
    ASSERT_EQ(f.client.m_udpSendStepIntervalMs, 1);
    ReliableUdpHost* host = f.peer->m_ToPeerReliableUdp.m_host;
    std::vector<uint32_t> sent;
    host->SetFrameOutput(
        [](void* context, const ReliableUdpFrame& frame) {
            static_cast<std::vector<uint32_t>*>(context)->push_back(frame.m_frameNumber);
        },
        &sent);
    const Bytes payload(static_cast<size_t>(ReliableUdpHost::FrameDataLength()) * 20, 0x42);
    CSendFragRefs fragments;
    fragments.Add(payload.data(), static_cast<int>(payload.size()));
    host->Send(fragments);
    f.peer->Heartbeat(T0);
    ASSERT_EQ(sent.size(), 3u);
    f.peer->Heartbeat(T0);
    EXPECT_EQ(sent.size(), 3u) << "no second step in the millisecond without an ack";
    // The ack of all three opens the window to six: they leave in the same millisecond.
    ReliableUdpFrame ack;
    ack.m_type = 2;
    ack.m_ackFrameNumber = sent.back() + 1;
    CReceivedMessageList out;
    uint32_t error = 0;
    host->ProcessReceivedFrame(ack, out, error);
    f.peer->Heartbeat(T0);
    EXPECT_EQ(sent.size(), 9u);
    // The next millisecond steps again: the six are acked, twelve more leave.
    ack.m_ackFrameNumber = sent.back() + 1;
    host->ProcessReceivedFrame(ack, out, error);
    f.peer->Heartbeat(T0 + 1);
    // Twelve places for the last eleven whole frames and the tail of the stream.
    EXPECT_EQ(sent.size(), 21u);
}

TEST(RemotePeer, DirectPathRequestOnceAfterItsDrawnTime) {
    PeerFixture f;
    f.client.m_settings.m_directP2PStartCondition = 1;
    const int64_t before = KitCurrentTimeMs();
    RefCount<CRemotePeer_C> peer = f.client.AddPeer(8, false);
    const int64_t after = KitCurrentTimeMs();
    EXPECT_TRUE(peer->m_directP2PWanted);
    EXPECT_GE(peer->m_directP2PRequestTime, before + 1000);
    EXPECT_LE(peer->m_directP2PRequestTime, after + 2999);
    // The first pings come between half an interval and a whole one after initialisation.
    for (int64_t next : {peer->m_nextReliablePingTime, peer->m_nextUnreliablePingTime}) {
        EXPECT_GE(next, before + 2150);
        EXPECT_LT(next, after + 4300);
    }

    struct Case {
        const char* name;
        void (*change)(PeerFixture&, CRemotePeer_C&);
        size_t requests;
    };
    const std::vector<Case> cases = {
        {"recycle decided", [](PeerFixture&, CRemotePeer_C&) {}, 1},
        {"no recycle decision yet", [](PeerFixture&, CRemotePeer_C& p) { p.m_recycleDecided = false; }, 0},
        {"direct P2P not allowed", [](PeerFixture&, CRemotePeer_C& p) { p.m_directP2PEnabled = false; }, 0},
        {"server settings fall back",
         [](PeerFixture& x, CRemotePeer_C&) { x.client.m_settings.m_fallbackMethod = 2; }, 0},
        {"the peer already has a socket",
         [](PeerFixture&, CRemotePeer_C& p) { ASSERT_TRUE(p.CreateUdpSocketForGroupJoin(0)); }, 0},
        {"not wanted", [](PeerFixture&, CRemotePeer_C& p) { p.m_directP2PWanted = false; }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PeerFixture g;
        g.client.m_settings.m_directP2PStartCondition = 1;
        RefCount<CRemotePeer_C> p = g.client.AddPeer(8, false);
        p->m_lastPeerPingRequestTime = T0;
        p->m_recycleDecided = true;
        c.change(g, *p);
        const int64_t due = p->m_directP2PRequestTime;
        p->Heartbeat(due);
        EXPECT_TRUE(g.client.TakeRmis().empty());
        for (int64_t t : {due + 1, due + 2, due + 5000})
            p->Heartbeat(t);
        std::vector<OfflineClient::Rmi> calls = g.client.TakeRmis();
        ASSERT_EQ(c.requests, calls.size());
        if (c.requests == 1) {
            EXPECT_EQ(64012, calls[0].id);
            EXPECT_EQ(HostID_Server, calls[0].to);
            EXPECT_EQ(Le32(8), calls[0].arguments);
            EXPECT_TRUE(p->m_directP2PRequested);
        }
    }
}

TEST(RemotePeer, PeerPingRequestEvery30Seconds) {
    PeerFixture f;
    f.client.SetApplicationValue(2.5);
    f.peer->m_lastPeerPingRequestTime = 0;
    f.peer->Heartbeat(T0);
    f.peer->Heartbeat(T0 + 30000);
    f.peer->Heartbeat(T0 + 30001);
    std::vector<OfflineClient::Rmi> calls = f.client.TakeRmis();
    ASSERT_EQ((std::vector<int>{65003, 65003}), Ids(calls));
    EXPECT_EQ(PeerID, calls[0].to);
    Bytes expected = Le64(T0);
    const double value = 2.5;
    const unsigned char* raw = reinterpret_cast<const unsigned char*>(&value);
    expected.insert(expected.end(), raw, raw + sizeof(value));
    EXPECT_EQ(expected, calls[0].arguments);
    ASSERT_GE(calls[1].arguments.size(), 8u);
    EXPECT_EQ(Le64(T0 + 30001), Bytes(calls[1].arguments.begin(), calls[1].arguments.begin() + 8));
}

TEST(RemotePeer, SocketRestoreIsRetriedUntilItWorksAndThenReceives) {
    CriticalSectionLock lock(CNetClientManager::GetCriticalSection());
    ReceivingClient client;
    client.Get_ToServerTcp()->m_localAddr = AddrPort::FromText("127.0.0.1", 40000);
    RefCount<CRemotePeer_C> peer = client.AddPeer(PeerID, false);
    peer->m_lastPeerPingRequestTime = T0;
    peer->m_recycleDecided = true;
    ASSERT_TRUE(peer->CreateUdpSocketForGroupJoin(0));
    CUdpSocket_C* socket = peer->Get_ToPeerUdpSocket();

    // An open socket needs no restore.
    peer->m_restoreUdpSocket = true;
    peer->Heartbeat(T0);
    EXPECT_FALSE(peer->m_restoreUdpSocket);

    socket->CloseSocketOnly();
    peer->m_restoreUdpSocket = true;
    // Without a usable local address the restore fails; the request stays for the next heartbeat.
    client.Get_ToServerTcp()->m_localAddr = AddrPort::FromText("0.0.0.0", 40000);
    peer->Heartbeat(T0 + 10);
    EXPECT_TRUE(peer->m_restoreUdpSocket);
    EXPECT_TRUE(socket->IsSocketClosed());
    peer->Heartbeat(T0 + 20);
    EXPECT_TRUE(peer->m_restoreUdpSocket);
    EXPECT_TRUE(client.TakeRmis().empty());

    client.Get_ToServerTcp()->m_localAddr = AddrPort::FromText("127.0.0.1", 40000);
    peer->Heartbeat(T0 + 30);
    EXPECT_FALSE(peer->m_restoreUdpSocket);
    ASSERT_FALSE(socket->IsSocketClosed());
    std::vector<OfflineClient::Rmi> calls = client.TakeRmis();
    ASSERT_EQ(std::vector<int>{64011}, Ids(calls));
    EXPECT_EQ(Le32(PeerID), calls[0].arguments);

    // The rebuilt socket takes datagrams again.
    RawSender sender;
    sender.SendTo(socket->m_localAddr.m_port, {1, 2, 3});
    EXPECT_TRUE(WaitUntil([&] {
        socket->NonBlockRecvUntilWouldBlock();
        return client.m_peerDatagrams > 0;
    }));
}

TEST(RemotePeer, SocketOnServerRequest) {
    struct Case {
        const char* name;
        const char* tcpLocalIp;
        bool pool;
        bool created;
    };
    const std::vector<Case> cases = {
        {"any port", "127.0.0.1", false, true},
        {"a pool port first", "127.0.0.1", true, true},
        {"no usable local address", "0.0.0.0", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PeerFixture f;
        ASSERT_TRUE(f.client.CreateServerUdpSocket());
        f.SetTcpLocalIp(c.tcpLocalIp);
        uint16_t poolPort = 0;
        if (c.pool) {
            poolPort = FreeUdpPort();
            f.client.m_unusedUdpPortPool.SetAt(poolPort, 0);
        }
        f.peer->m_recycleDecided = true;
        f.peer->m_newUdpSocketRequested = true;
        f.peer->Heartbeat(T0);
        EXPECT_FALSE(f.peer->m_newUdpSocketRequested);
        std::vector<Warning> warnings = TakeWarnings(f.client);
        if (c.created) {
            ASSERT_NE(nullptr, f.peer->Get_ToPeerUdpSocket());
            EXPECT_TRUE(f.peer->m_p2pConnectionTrialContext);
            EXPECT_TRUE(warnings.empty());
            if (c.pool) {
                EXPECT_EQ(poolPort, f.peer->Get_ToPeerUdpSocket()->m_localAddr.m_port);
                EXPECT_TRUE(f.client.m_usedUdpPortPool.ContainsKey(poolPort));
            }
        } else {
            EXPECT_EQ(nullptr, f.peer->Get_ToPeerUdpSocket());
            EXPECT_FALSE(f.peer->m_p2pConnectionTrialContext);
            ASSERT_EQ(1u, warnings.size());
            EXPECT_EQ(ErrorCode_ClientListenFailure, warnings[0].type);
            EXPECT_EQ(OfflineClient::LocalHostID, warnings[0].host);
            EXPECT_EQ("UDP socket for peer connection", warnings[0].comment);
        }
    }

    // Without the server UDP socket the request waits.
    PeerFixture f;
    f.peer->m_recycleDecided = true;
    f.peer->m_newUdpSocketRequested = true;
    f.peer->Heartbeat(T0);
    EXPECT_TRUE(f.peer->m_newUdpSocketRequested);
    EXPECT_EQ(nullptr, f.peer->Get_ToPeerUdpSocket());
}

TEST(RemotePeer, SendQueueWarningAfterThirtySecondsOverTheLimit) {
    PeerFixture f;
    ASSERT_TRUE(f.peer->CreateUdpSocketForGroupJoin(0));
    f.peer->m_P2PSendAddr = AddrPort::FromText("127.0.0.1", 9);
    CUdpSocket_C* socket = f.peer->Get_ToPeerUdpSocket();
    // 11 MB waits for the peer; nothing sends it without a reactor.
    const Bytes chunk(1024 * 1024, 0x5A);
    for (int i = 0; i < 11; ++i) {
        CSendFragRefs fragments;
        fragments.Add(chunk.data(), static_cast<int>(chunk.size()));
        socket->AddToSendQueueWithSplitterAndSignal_Copy(PeerID, 0, f.peer->m_P2PSendAddr, fragments, T0,
                                                         UdpSendOpt());
    }
    const int queued = socket->GetFragBoard()->GetTotalLength(f.peer->m_P2PSendAddr);
    ASSERT_GT(queued, 10485760);

    // Checks more than 10 s apart: over the limit since the first; 30 s later still no warning.
    for (int64_t t : {T0 + 1, T0 + 5000, T0 + 15001, T0 + 30001})
        f.peer->Heartbeat(t);
    EXPECT_EQ(T0 + 1, f.peer->m_sendQueueOverSince);
    EXPECT_TRUE(TakeWarnings(f.client).empty());
    f.peer->Heartbeat(T0 + 40002);
    std::vector<Warning> warnings = TakeWarnings(f.client);
    ASSERT_EQ(1u, warnings.size());
    EXPECT_EQ(ErrorCode_SendQueueOverflow, warnings[0].type);
    EXPECT_EQ(PeerID, warnings[0].host);
    EXPECT_EQ("sendQueue " + std::to_string(queued) + "Bytes", warnings[0].comment);
    EXPECT_EQ(T0 + 40002, f.peer->m_sendQueueOverSince);

    // Back under the limit the watch starts over.
    f.peer->m_P2PSendAddr = AddrPort::FromText("127.0.0.1", 10);
    f.peer->Heartbeat(T0 + 50003);
    EXPECT_EQ(0, f.peer->m_sendQueueOverSince);
}

TEST(RemotePeer, EveryPeerHeartbeatSetsTheTrialPace) {
    CriticalSectionLock lock(CNetClientManager::GetCriticalSection());
    OfflineClient client(true);
    client.Get_ToServerTcp()->m_localAddr = AddrPort::FromText("127.0.0.1", 40000);
    // Trials need a socket to keep running.
    for (HostID id : {7u, 8u, 9u})
        ASSERT_TRUE(client.AddPeer(id, false)->CreateUdpSocketForGroupJoin(0));
    client.Heartbeat_EveryRemotePeer();
    EXPECT_EQ(7300, client.m_P2PHolepunchInterval);
    EXPECT_EQ(219000, client.m_P2PConnectionTrialEndTime);
    client.FindRemotePeer(7)->StartConnectionTrial();
    client.FindRemotePeer(8)->StartConnectionTrial();
    client.FindRemotePeer(9)->StartConnectionTrial();
    // A peer marked for collection is skipped and not counted.
    client.FindRemotePeer(9)->m_garbaged = true;
    client.Heartbeat_EveryRemotePeer();
    EXPECT_EQ(2 * 7300, client.m_P2PHolepunchInterval);
    EXPECT_EQ(2 * 219000, client.m_P2PConnectionTrialEndTime);
}

TEST(RemotePeer, DestructionClosesAnOpenSocket) {
    CriticalSectionLock lock(CNetClientManager::GetCriticalSection());
    OfflineClient client(true);
    client.Get_ToServerTcp()->m_localAddr = AddrPort::FromText("127.0.0.1", 40000);
    RefCount<CRemotePeer_C> peer = client.AddPeer(PeerID, false);
    ASSERT_TRUE(peer->CreateUdpSocketForGroupJoin(0));
    RefCount<IHasAsyncIo> socket = peer->m_udpSocket;
    client.m_remotePeers.RemoveKey(PeerID);
    peer.Reset();
    EXPECT_TRUE(socket->IsSocketClosed());
    EXPECT_EQ(nullptr, static_cast<CUdpSocket_C*>(socket.get())->GetOwnerPeer());
}

TEST(RemotePeer, DirectSendsToAnAddressThatNamesNoHostAreDropped) {
    PeerFixture f;
    ASSERT_TRUE(f.peer->CreateUdpSocketForGroupJoin(0));
    f.GoDirect(T0);
    const Bytes payload = {2, 1};
    CSendFragRefs fragments;
    fragments.Add(payload.data(), static_cast<int>(payload.size()));
    for (const char* ip : {"0.0.0.0", "255.255.255.255"}) {
        SCOPED_TRACE(ip);
        f.peer->m_P2PSendAddr = AddrPort::FromText(ip, 5000);
        f.peer->SendWithSplitter_Copy(fragments, g_CoreUnreliable.ToSendParams());
        f.peer->RequestReceiveSpeedAtReceiverSide_NoRelay(f.peer->m_P2PSendAddr);
        EXPECT_EQ(0, f.peer->Get_ToPeerUdpSocket()->GetFragBoard()->GetTotalLength(f.peer->m_P2PSendAddr));
    }
}

} // namespace RemotePeerTests
