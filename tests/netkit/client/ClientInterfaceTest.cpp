// The public interface: the slots the game uses and the queries over peers, groups, pings and losses.

#include <gtest/gtest.h>

#include "client/ReliableUdpHost.h"
#include "netkit/Exception.h"
#include "netkit/NetPeerInfo.h"
#include "tests/netkit/client/KitClientTestSupport.h"
#include "tests/netkit/client/OfflineClient.h"
#include "transport/GlobalTimerThread.h"
#include "transport/UdpSocket_C.h"

using namespace Netkit;
using namespace KitClientTest;
using TestSupport::KitServerPeer;

TEST(ClientInterface, ANewClientAndItsSettings) {
    ClientPtr client(CNetClient::Create());
    ServerConnectionInfo info;
    info.m_serverUdpHolepunched = true;
    EXPECT_EQ(ConnectionState_Disconnected, client->GetServerConnectionState(info));
    EXPECT_FALSE(info.m_serverUdpHolepunched);
    EXPECT_EQ(197015u, client->GetKitVersion());
    EXPECT_TRUE(client->GetReservedText17().IsEmpty());
    EXPECT_TRUE(client->GetReservedText21().IsEmpty());
    EXPECT_TRUE(client->GetReservedText56().IsEmpty());
    client->Reserved49();
    EXPECT_EQ(&CNetClientManager::GetCriticalSection(), &client->GetCriticalSection());

    EXPECT_EQ("Invalid parameter!", ExceptionText([&] { client->SetIntervalDivisor(0); }));
    EXPECT_EQ(1, Impl(client.get())->m_intervalDivisor.load());
    client->SetIntervalDivisor(2);
    EXPECT_EQ(2, Impl(client.get())->m_intervalDivisor.load());
    client->SetApplicationValue(2.5);
    EXPECT_EQ(2.5, Impl(client.get())->m_applicationValue.load());

    // Without a sink a short time-out is stored; with one it is refused with a printed warning.
    client->SetDefaultTimeoutTime(500);
    EXPECT_EQ(500u, Impl(client.get())->m_settings.m_defaultTimeoutTimeMs);
    client->SetDefaultTimeoutTime(60000);
    RecordingSink sink;
    client->SetEventSink(&sink);
    testing::internal::CaptureStdout();
    client->SetDefaultTimeoutTime(500);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(std::string::npos, out.find("Too short timeout value. It may cause unfair disconnection."));
    EXPECT_EQ(60000u, Impl(client.get())->m_settings.m_defaultTimeoutTimeMs);
    client->SetEventSink(nullptr);

    uint8_t status[3] = {9, 9, 9};
    client->GetStatusBytes(status);
    EXPECT_EQ(0, status[0] + status[1] + status[2]);
    ClientStatusSnapshot snapshot;
    // The networker thread names itself once it runs.
    EXPECT_TRUE(WaitUntil([&] {
        client->GetStatusSnapshot(snapshot);
        return snapshot.m_networkerThreadId != 0;
    }));
    EXPECT_TRUE(snapshot.m_noConnectionWorker);
    EXPECT_EQ(0, snapshot.m_serverConnectionState);
    EXPECT_EQ(0, snapshot.m_remotePeerCount);
    EXPECT_FALSE(snapshot.m_networkerThreadExited);

    // Unknown hosts answer neutrally.
    AddrPort a, b, c;
    CNetPeerInfo peerInfo;
    ReliableUdpHostStats stats;
    SocketInfo socketInfo;
    int32_t loss = -5;
    EXPECT_FALSE(client->GetPeerUdpAddresses(9, a, b, c));
    EXPECT_FALSE(client->GetPeerInfo(9, peerInfo));
    EXPECT_FALSE(client->SetHostUserPointer(9, nullptr));
    EXPECT_FALSE(client->RequestPeerUdpRestore(9));
    EXPECT_FALSE(client->GetPeerReliableUdpStats(9, stats));
    EXPECT_FALSE(client->GetSocketInfo(1, socketInfo));
    EXPECT_EQ(ErrorCode_InvalidHostId, client->GetUdpLossPercent(9, loss));
    EXPECT_EQ(-5, loss);
    EXPECT_EQ(ErrorCode_InvalidHostId, client->SetPeerForceRelay(1, true));
    EXPECT_EQ(ErrorCode_InvalidHostId, client->SetPeerForceRelay(9, true));
    EXPECT_EQ(AddrPort::NotSet, client->GetServerAddr());
    EXPECT_EQ(AddrPort::NotSet, client->GetLocalTcpAddr());
    EXPECT_EQ(AddrPort::NotSet, client->GetLocalUdpAddr());
    EXPECT_EQ(AddrPort::NotSet, client->GetAddressSeenByServer());
    bool behindNat = true;
    EXPECT_FALSE(client->IsBehindNat(behindNat));
    EXPECT_TRUE(behindNat);
}

TEST(ClientInterface, SinkAfterConnectIsRefusedAndTheGameSlotsWork) {
    KitServerPeer peer(PeerConfig());
    RecordingSink sink;
    ClientPtr client(CNetClient::Create());
    client->SetEventSink(&sink);
    ASSERT_TRUE(ConnectAndPump(client.get(), sink, Param(peer.Port())));
    EXPECT_EQ("Already async callback may occur! server start or client connection should have not been done "
              "before here!",
              ExceptionText([&] { client->SetEventSink(nullptr); }));
    EXPECT_EQ(2u, client->GetLocalHostID());
    EXPECT_EQ(ConnectionState_Connected, StateOf(client.get()));
    AddrPort server = client->GetServerAddr();
    EXPECT_EQ(peer.Port(), server.m_port);
    EXPECT_TRUE(client->GetLocalTcpAddr().IsUnicastEndpoint());
    EXPECT_EQ(client->GetLocalTcpAddr().m_port, client->GetAddressSeenByServer().m_port);
    SocketInfo info;
    EXPECT_FALSE(client->GetSocketInfo(1, info));
    EXPECT_GE(info.m_tcpSocket, 0);
    EXPECT_EQ(-1, info.m_udpSocket);
    bool behindNat = true;
    EXPECT_TRUE(client->IsBehindNat(behindNat));
    EXPECT_FALSE(behindNat);
    ClientStatusSnapshot snapshot;
    client->GetStatusSnapshot(snapshot);
    EXPECT_FALSE(snapshot.m_noConnectionWorker);
    EXPECT_EQ(ConnectionState_Connected, snapshot.m_serverConnectionState);
    EXPECT_EQ(1, snapshot.m_connectCallCount);
    client->Disconnect();
}

TEST(ClientInterface, PingGettersForTheServerPeersAndGroups) {
    OfflineClient client;
    RefCount<CRemotePeer_C> a = client.AddPeer(7, false);
    RefCount<CRemotePeer_C> b = client.AddPeer(8, false);
    RefCount<CRemotePeer_C> unmeasured = client.AddPeer(9, false);
    a->m_recentUnreliablePingMs = 40;
    a->m_unreliablePingMeasured = true;
    b->m_recentUnreliablePingMs = 61;
    b->m_unreliablePingMeasured = true;
    client.AddGroup(100, {7, 8});
    client.AddGroup(101, {OfflineClient::LocalHostID});
    client.AddGroup(102, {7, 9});

    ErrorCode error = ErrorCode_Unexpected;
    EXPECT_EQ(50, client.GetUnreliablePingMs(100, &error));
    EXPECT_EQ(ErrorCode_Ok, error);
    EXPECT_EQ(-1, client.GetUnreliablePingMs(101, &error));
    EXPECT_EQ(ErrorCode_Ok, error);
    // A peer never measured counts with its 0.
    EXPECT_EQ(20, client.GetUnreliablePingMs(102, &error));
    EXPECT_EQ(-1, client.GetUnreliablePingMs(103, &error));
    EXPECT_EQ(ErrorCode_ValueMissing, error);
    EXPECT_EQ(0, client.GetUnreliablePingMs(9, &error));
    EXPECT_EQ(ErrorCode_ValueMissing, error);
    EXPECT_EQ(40, client.GetUnreliablePingMs(7, &error));
    EXPECT_EQ(ErrorCode_Ok, error);
    // Asking marks a peer as in use, unless the relay is forced for it.
    EXPECT_TRUE(a->m_directP2PWanted);
    EXPECT_EQ(ErrorCode_Ok, client.SetPeerForceRelay(9, true));
    unmeasured->m_directP2PWanted = false;
    client.GetSmoothedReliablePingMs(9);
    EXPECT_FALSE(unmeasured->m_directP2PWanted);

    // The server's reliable ping comes from ReplyPing; unmeasured it reports 35.
    EXPECT_EQ(0, client.GetReliablePingMs(HostID_Server, &error));
    EXPECT_EQ(ErrorCode_ValueMissing, error);
    client.m_serverTcpPingMs = 33;
    client.m_serverTcpPingMeasured = true;
    EXPECT_EQ(33, client.GetSmoothedReliablePingMs(HostID_Server, &error));
    EXPECT_EQ(ErrorCode_Ok, error);
}

TEST(ClientInterface, LossAndTimesAndPeerQueries) {
    OfflineClient client;
    RefCount<CRemotePeer_C> peer = client.AddPeer(7, false);
    peer->m_peerServerUdpLoss = 10;
    int32_t loss = -1;
    EXPECT_EQ(ErrorCode_Ok, client.GetUdpLossPercent(7, loss));
    EXPECT_EQ(10, loss);
    EXPECT_EQ(28, CNetClientImpl::CombineLossPercent(10, 20));
    EXPECT_EQ(ErrorCode_Ok, client.GetUdpLossPercent(OfflineClient::LocalHostID, loss));
    EXPECT_EQ(0, loss);
    EXPECT_EQ(ErrorCode_Ok, client.GetUdpLossPercent(HostID_Server, loss));
    EXPECT_EQ(0, loss);

    client.m_serverTimeDiffMs = 100;
    peer->m_peerClockOffsetMs = 300;
    RefCount<CRemotePeer_C> other = client.AddPeer(8, false);
    other->m_peerClockOffsetMs = 500;
    client.AddGroup(100, {7, 8, OfflineClient::LocalHostID});
    int64_t now = KitCurrentTimeMs();
    // (100 + 300 + 500 + 100) / 4 = 250.
    int64_t p2p = client.GetP2PServerTimeMs(100);
    EXPECT_NEAR(static_cast<double>(now - 250), static_cast<double>(p2p), 50.0);
    EXPECT_NEAR(static_cast<double>(now - 300), static_cast<double>(client.GetServerTimeViaPeerMs(7)), 50.0);
    EXPECT_NEAR(static_cast<double>(now - 100), static_cast<double>(client.GetServerTimeViaPeerMs(99)), 50.0);
    EXPECT_NEAR(static_cast<double>(now - 100), static_cast<double>(client.GetP2PServerTimeMs(99)), 50.0);

    HostIDArray members;
    client.GetGroupMembers(100, members);
    EXPECT_EQ(3, members.GetCount());
    client.GetGroupMembers(55, members);
    EXPECT_EQ(0, members.GetCount());
    HostIDArray groups;
    client.GetJoinedP2PGroups(groups);
    ASSERT_EQ(1, groups.GetCount());
    EXPECT_EQ(100u, groups[0]);

    peer->m_UdpAddrInternal = AddrPort(0x0100000A, 1000);
    peer->m_UdpAddrFromServer = AddrPort(0x0200000A, 1000);
    peer->m_directSendCount = 4;
    int marker = 0;
    EXPECT_TRUE(client.SetHostUserPointer(7, &marker));
    CNetPeerInfo info;
    info.m_joinedP2PGroups.SetAt(55, 0);
    ASSERT_TRUE(client.GetPeerInfo(7, info));
    EXPECT_EQ(7u, info.m_HostID);
    EXPECT_TRUE(info.m_isBehindNat);
    EXPECT_TRUE(info.m_relayedP2P);
    EXPECT_EQ(4u, info.m_directSendCount);
    EXPECT_EQ(&marker, info.m_hostTag);
    EXPECT_EQ(2, info.m_joinedP2PGroups.GetCount());

    AddrPort local, send, receive;
    EXPECT_FALSE(client.GetPeerUdpAddresses(7, local, send, receive));
    EXPECT_EQ(AddrPort::NotSet, local);
    ReliableUdpHostStats stats;
    ASSERT_TRUE(client.GetPeerReliableUdpStats(7, stats));
    EXPECT_EQ(0u, stats.m_nextFrameNumberToSend);
    EXPECT_TRUE(client.RequestPeerUdpRestore(7));
    EXPECT_TRUE(peer->m_restoreUdpSocket);

    ClientStats traffic;
    client.GetStats(traffic);
    EXPECT_EQ(2, traffic.m_remotePeerCount);
    EXPECT_EQ(0, traffic.m_directP2PCount);
    peer->SetRelayedP2P(false);
    client.GetStats(traffic);
    EXPECT_EQ(1, traffic.m_directP2PCount);
    EXPECT_FALSE(traffic.m_serverUdpEnabled);
}

TEST(ClientInterface, SimulatedFailuresOnlyWhileConnected) {
    OfflineClient client;
    RefCount<CRemotePeer_C> peer = client.AddPeer(7, false);
    peer->SetRelayedP2P(false);
    // Not connected (no worker): nothing happens.
    client.SimulateNetworkFailure(1);
    EXPECT_FALSE(peer->m_relayed);
    // Direct fallback from the interface: the relay-state event with 31 and one re-trial.
    AddrPort local, send, receive;
    client.InvalidatePeerUdp(7, local, send, receive);
    EXPECT_FALSE(peer->m_relayed);
    peer->FallbackP2PToRelay(true, ErrorCode_UserRequest);
    EXPECT_TRUE(peer->m_relayed);
    EXPECT_EQ(1, peer->m_retrialCount);
    EXPECT_GT(peer->m_nextRetrialTime, 0);
    std::vector<CFinalUserWorkItem> items = client.TakeItems();
    ASSERT_EQ(1u, items.size());
    EXPECT_EQ(LocalEventType_P2PRelayed, items[0].m_event.m_type);
    EXPECT_EQ(ErrorCode_UserRequest, items[0].m_event.m_errorInfo->m_errorType);
    // The server heard of it.
    std::vector<Bytes> sent = client.TakeServerMessages();
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ((Bytes{1, 0x02, 0xFA, 7, 0, 0, 0, 31, 0, 0, 0}), sent[0]);
    // Already relayed: nothing at all.
    peer->FallbackP2PToRelay(true, ErrorCode_UserRequest);
    EXPECT_TRUE(client.TakeItems().empty());
    EXPECT_TRUE(client.TakeServerMessages().empty());
    // Reason 29: the server notice but no event; no second re-trial.
    peer->SetRelayedP2P(false);
    peer->FallbackP2PToRelay(true, ErrorCode_NoCommonGroup);
    EXPECT_TRUE(client.TakeItems().empty());
    EXPECT_EQ(1u, client.TakeServerMessages().size());
    EXPECT_EQ(1, peer->m_retrialCount);
}

TEST(ClientInterface, ALostConnectionIsPostedEvenWithoutAWorker) {
    OfflineClient client;
    RecordingSink sink;
    client.SetSinkOffline(&sink);
    client.OnTcpConnectionLost();
    client.OnTcpConnectionLost();
    client.FrameMove();
    ASSERT_EQ(1u, sink.Count(Event::ServerDisconnected));
    EXPECT_EQ(ErrorCode_RemoteDisconnected, sink.First(Event::ServerDisconnected)->errorType);
    EXPECT_EQ(ErrorCode_TcpConnectFailure, sink.First(Event::ServerDisconnected)->detailType);
}
