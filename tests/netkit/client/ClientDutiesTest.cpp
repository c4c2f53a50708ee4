// The connected client's periodic duties: the slow-consumer and send-queue warnings, the collection of
// peers and parked sockets, and the counter reports.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

#include "client/FallbackableUdpLayer_C.h"
#include "netkit/SendContext.h"
#include "tests/netkit/client/KitClientTestSupport.h"
#include "tests/netkit/client/OfflineClient.h"
#include "transport/SendParams.h"
#include "transport/UdpPacketFragBoard.h"
#include "transport/UdpSocket_C.h"

using namespace Netkit;
using namespace KitClientTest;

namespace {

struct Warning {
    int type;
    HostID host;
    std::string comment;
};

// The warnings waiting in the client's queue, left in place.
std::vector<Warning> QueuedWarnings(OfflineClient& client) {
    CriticalSectionLock lock(client.GetCriticalSection());
    std::vector<Warning> warnings;
    for (auto pos = client.m_finalUserWorkItemList.GetHeadPosition(); pos != nullptr;) {
        const CFinalUserWorkItem& item = client.m_finalUserWorkItemList.GetNext(pos);
        if (item.m_type == FinalUserWorkItemType_LocalEvent && item.m_event.m_type == LocalEventType_Warning)
            warnings.push_back({item.m_event.m_errorInfo->m_errorType, item.m_event.m_errorInfo->m_remote,
                                StringW2A(item.m_event.m_errorInfo->m_comment.GetString()).GetString()});
    }
    return warnings;
}

void QueueItems(OfflineClient& client, int count) {
    LocalEvent event;
    event.m_type = LocalEventType_ServerTimeSynced;
    for (int i = 0; i < count; ++i)
        client.EnqueLocalEvent(event);
}

// Postpones the first member-leave event it is given.
class PostponingSink : public RecordingSink {
public:
    void OnP2PMemberLeft(HostID member, HostID group, int count) override {
        if (!m_postponed) {
            m_postponed = true;
            m_postponeThisCall = true;
            return;
        }
        RecordingSink::OnP2PMemberLeft(member, group, count);
    }
    bool m_postponed = false;
};

} // namespace

TEST(ClientDuties, SlowConsumerWarning) {
    ClockOffset clock;
    OfflineClient client;
    client.m_backlogCheckTime = KitCurrentTimeMs() - 5001;
    QueueItems(client, 150);

    // The first check that finds 100 or more only raises the flag.
    client.CheckSlowConsumerWarning();
    EXPECT_TRUE(client.m_backlogFlag);
    EXPECT_TRUE(QueuedWarnings(client).empty());
    // Checks come more than 5000 ms apart.
    clock.Advance(4000);
    client.CheckSlowConsumerWarning();
    EXPECT_TRUE(QueuedWarnings(client).empty());

    // The next check, and every later one, warns while the backlog lasts.
    for (size_t expected : {1u, 2u}) {
        clock.Advance(5001);
        client.CheckSlowConsumerWarning();
        std::vector<Warning> warnings = QueuedWarnings(client);
        ASSERT_EQ(expected, warnings.size());
        EXPECT_EQ(ErrorCode_ProcessTooSlow, warnings.back().type);
        EXPECT_EQ(OfflineClient::LocalHostID, warnings.back().host);
        EXPECT_EQ("", warnings.back().comment);
    }

    // 99 waiting items clear the flag without a word (the two warnings stay queued).
    {
        CriticalSectionLock lock(client.GetCriticalSection());
        while (client.m_finalUserWorkItemList.GetCount() > 99)
            client.m_finalUserWorkItemList.RemoveHead();
    }
    clock.Advance(5001);
    client.CheckSlowConsumerWarning();
    EXPECT_FALSE(client.m_backlogFlag);
    EXPECT_EQ(2u, QueuedWarnings(client).size());

    // A new backlog starts with the flag again.
    QueueItems(client, 1);
    clock.Advance(5001);
    client.CheckSlowConsumerWarning();
    EXPECT_TRUE(client.m_backlogFlag);
    EXPECT_EQ(2u, QueuedWarnings(client).size());
}

TEST(ClientDuties, SendQueueWarningAfterThirtySecondsOverTheLimit) {
    for (bool udp : {false, true}) {
        SCOPED_TRACE(udp ? "server UDP socket" : "server TCP stream");
        ClockOffset clock;
        // Held as the networker holds it for the duties; it also keeps the reactor from sending the queue.
        CriticalSectionLock lock(CNetClientManager::GetCriticalSection());
        OfflineClient client;
        client.Get_ToServerTcp()->m_localAddr = AddrPort::FromText("127.0.0.1", 40000);
        const Bytes chunk(1024 * 1024, 0x33);
        CSendFragRefs fragments;
        fragments.Add(chunk.data(), static_cast<int>(chunk.size()));
        if (udp) {
            ASSERT_TRUE(client.CreateServerUdpSocket());
            client.m_ToServerUdp_fallbackable->m_serverAddr = AddrPort::FromText("127.0.0.1", 9);
        }
        // Nothing sends it: the TCP layer is not connected and no reactor serves the UDP socket.
        for (int i = 0; i < 11; ++i) {
            if (udp)
                client.Get_ToServerUdpSocket()->AddToSendQueueWithSplitterAndSignal_Copy(
                    HostID_Server, 0, client.m_ToServerUdp_fallbackable->m_serverAddr, fragments,
                    KitCurrentTimeMs(), UdpSendOpt());
            else
                client.Get_ToServerTcp()->AddToSendQueueWithSplitter(
                    fragments, SendContext::Reliable.ToSendParams(), false);
        }
        int64_t total = client.Get_ToServerTcp()->GetSendQueue().GetTotal();
        if (udp)
            total += client.Get_ToServerUdpSocket()->GetFragBoard()->GetTotalLength(
                client.m_ToServerUdp_fallbackable->m_serverAddr);
        ASSERT_GT(total, 11 * 1024 * 1024 - 1);

        // Over the limit for 25 s: no warning.
        client.m_sendQueueCheckTime = KitCurrentTimeMs() - 10001;
        for (int step = 0; step < 3; ++step) {
            client.CheckSendQueueWarning();
            clock.Advance(12500);
        }
        EXPECT_TRUE(QueuedWarnings(client).empty());
        // At 45 s, one.
        clock.Advance(7500);
        client.CheckSendQueueWarning();
        std::vector<Warning> warnings = QueuedWarnings(client);
        ASSERT_EQ(1u, warnings.size());
        EXPECT_EQ(ErrorCode_SendQueueOverflow, warnings[0].type);
        EXPECT_EQ(HostID_Server, warnings[0].host);
        EXPECT_EQ(std::to_string(total) + " bytes in send queue", warnings[0].comment);
    }
}

TEST(ClientDuties, ALeavingPeerStaysUntilItsLeaveEventIsOutOfTheQueue) {
    enum SinkKind { Recording, None, Postponing };
    for (SinkKind kind : {Recording, None, Postponing}) {
        SCOPED_TRACE(kind == Recording ? "delivered" : kind == None ? "no sink" : "postponed once");
        OfflineClient client;
        RecordingSink recording;
        PostponingSink postponing;
        client.SetSinkOffline(kind == Recording ? &recording : kind == None ? nullptr : &postponing);
        client.AddPeer(7, false);
        client.AddGroup(100, {OfflineClient::LocalHostID, 7});
        SendContext context;
        client.m_s2cStub.P2PGroup_MemberLeave(HostID_Server, context, 7, 100);
        RefCount<CRemotePeer_C> peer = client.FindRemotePeer(7);
        ASSERT_TRUE(peer);
        EXPECT_TRUE(peer->m_garbaged);
        EXPECT_EQ(1u, peer->m_undeliveredLeaveEventCount);

        client.DoGarbageCollect();
        EXPECT_TRUE(client.FindRemotePeer(7));
        client.FrameMove();
        if (kind == Postponing) {
            client.DoGarbageCollect();
            EXPECT_TRUE(client.FindRemotePeer(7));
            client.FrameMove();
            EXPECT_EQ(1u, postponing.Count(Event::MemberLeft));
        }
        client.DoGarbageCollect();
        EXPECT_FALSE(client.FindRemotePeer(7));
        EXPECT_TRUE(client.m_recycledRemotePeers.IsEmpty());
    }
}

TEST(ClientDuties, ParkedSocketsAreCollectedAfter20SecondsAndGiveTheirPortBack) {
    // Held as the networker holds it for the duties: the sockets are registered with its reactor.
    CriticalSectionLock lock(CNetClientManager::GetCriticalSection());
    OfflineClient client;
    client.Get_ToServerTcp()->m_localAddr = AddrPort::FromText("127.0.0.1", 40000);
    RefCount<CRemotePeer_C> peer = client.AddPeer(7, false);
    client.AddGroup(100, {OfflineClient::LocalHostID, 7});
    ASSERT_TRUE(peer->CreateUdpSocketForGroupJoin(0));
    const uint16_t port = peer->Get_ToPeerUdpSocket()->m_localAddr.m_port;
    client.m_usedUdpPortPool.SetAt(port, 0);
    RefCount<IHasAsyncIo> socket = peer->m_udpSocket;
    // A direct peer's socket is kept for a while when the peer leaves.
    peer->SetRelayedP2P(false);
    SendContext context;
    client.m_s2cStub.P2PGroup_MemberLeave(HostID_Server, context, 7, 100);
    ASSERT_TRUE(client.m_udpSocketsByPort.ContainsKey(port));
    EXPECT_FALSE(socket->IsSocketClosed());

    client.m_udpSocketsByPort[port].m_keptTime = KitCurrentTimeMs() - 15000;
    client.DoGarbageCollect();
    EXPECT_TRUE(client.m_udpSocketsByPort.ContainsKey(port));
    client.m_udpSocketsByPort[port].m_keptTime = KitCurrentTimeMs() - 20001;
    client.DoGarbageCollect();
    EXPECT_FALSE(client.m_udpSocketsByPort.ContainsKey(port));
    EXPECT_TRUE(socket->IsSocketClosed());
    EXPECT_TRUE(client.m_socketsToCollect.IsEmpty());
    EXPECT_TRUE(client.m_unusedUdpPortPool.ContainsKey(port));
    EXPECT_FALSE(client.m_usedUdpPortPool.ContainsKey(port));
}

TEST(ClientDuties, CounterReportsOnlyInTheFirstConnection) {
    ClockOffset clock;
    OfflineClient client(true);
    client.AddPeer(7, false)->m_unreliableReceiveCount = 3;
    client.AddPeer(8, false)->m_garbaged = true;
    client.m_udpSendCountSinceReport = 12;

    // The constructor puts the first report 30 s ahead, then one comes every 30 s.
    client.ConditionalReportUdpCounts();
    EXPECT_TRUE(client.TakeRmis().empty());
    clock.Advance(60001);
    client.ConditionalReportUdpCounts();
    std::vector<OfflineClient::Rmi> calls = client.TakeRmis();
    ASSERT_EQ(2u, calls.size());
    EXPECT_EQ(64019, calls[0].id);
    EXPECT_EQ(HostID_Server, calls[0].to);
    EXPECT_EQ((Bytes{12, 0, 0, 0}), calls[0].arguments);
    EXPECT_EQ(65002, calls[1].id);
    EXPECT_EQ(7u, calls[1].to);
    EXPECT_EQ((Bytes{3, 0, 0, 0}), calls[1].arguments);
    client.ConditionalReportUdpCounts();
    EXPECT_TRUE(client.TakeRmis().empty());

    // After the disconnect clean-up, a later connection never reports.
    client.CleanupEvenUnstableSituation(false);
    client.m_localHostID = OfflineClient::LocalHostID;
    client.AddPeer(7, false);
    for (int i = 0; i < 3; ++i) {
        clock.Advance(30001);
        client.ConditionalReportUdpCounts();
    }
    EXPECT_TRUE(client.TakeRmis().empty());
}

TEST(ClientDuties, PerStepUpkeepSendsWhatPeersQueued) {
    ClockOffset clock;
    CriticalSectionLock lock(CNetClientManager::GetCriticalSection());
    OfflineClient client;
    client.Get_ToServerTcp()->m_localAddr = AddrPort::FromText("127.0.0.1", 40000);
    RefCount<CRemotePeer_C> peer = client.AddPeer(7, false);
    ASSERT_TRUE(peer->CreateUdpSocketForGroupJoin(0));

    // The peer's address is a plain socket of the test.
    int receiver = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(0, bind(receiver, reinterpret_cast<sockaddr*>(&address), sizeof(address)));
    socklen_t length = sizeof(address);
    getsockname(receiver, reinterpret_cast<sockaddr*>(&address), &length);
    peer->m_P2PSendAddr = AddrPort::FromText("127.0.0.1", ntohs(address.sin_port));

    // The alarms arm at their first look; the queued datagram leaves once they are due.
    client.DoPerStepUpkeep(nullptr);
    const Bytes payload = {2, 0x61, 0x62};
    CSendFragRefs fragments;
    fragments.Add(payload.data(), static_cast<int>(payload.size()));
    peer->SendWithSplitter_Copy(fragments, g_CoreUnreliable.ToSendParams());
    EXPECT_GT(peer->Get_ToPeerUdpSocket()->GetFragBoard()->GetTotalLength(peer->m_P2PSendAddr), 0);
    clock.Advance(5000);
    client.DoPerStepUpkeep(nullptr);
    EXPECT_EQ(0, peer->Get_ToPeerUdpSocket()->GetFragBoard()->GetTotalLength(peer->m_P2PSendAddr));
    pollfd wait{receiver, POLLIN, 0};
    ASSERT_EQ(1, poll(&wait, 1, 5000));
    unsigned char datagram[2048];
    EXPECT_GT(recv(receiver, datagram, sizeof(datagram), 0), static_cast<ssize_t>(payload.size()));
    close(receiver);
}
