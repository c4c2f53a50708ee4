// The client's reactions to the server's commands (NetkitS2C) and to its peers' calls (NetkitC2C). The kit's
// own stubs run on the networker thread while it dispatches received messages, under the client lock.

#include "client/NetClientImpl.h"

#include <limits>

#include "client/FallbackableUdpLayer_C.h"
#include "client/P2PConnectionTrialContext.h"
#include "client/RemotePeer_C.h"
#include "netkit/SendContext.h"
#include "transport/GlobalTimerThread.h"
#include "netkit/NetConfig.h"
#include "transport/SysUtil.h"
#include "transport/UdpSocket_C.h"

namespace Netkit {

namespace {

// A live peer record of the client, or null.
RefCount<CRemotePeer_C> LivePeer(CNetClientImpl* owner, HostID peerHostID) {
    RefCount<CRemotePeer_C> peer = owner->FindRemotePeer(peerHostID);
    if (peer && peer->m_garbaged)
        peer.Reset();
    return peer;
}

// The server's UDP address of a create-socket command; all address bits set for a text that is no dotted
// IPv4 address.
AddrPort ServerUdpAddress(const HostNamePort& address) {
    return AddrPort::FromText(address.m_hostName.GetString(), address.m_port);
}

} // namespace

bool CNetClientImpl::S2CStub::P2PGroup_MemberJoin(HostID, SendContext&, const HostID& groupHostID,
                                                  const HostID& memberHostID, const ByteArray& customField,
                                                  const int32_t& eventID, const ByteArray& p2pAESSessionKey,
                                                  const ByteArray& p2pFastSessionKey,
                                                  const int32_t& p2pFirstFrameNumber,
                                                  const Guid& connectionMagicNumber,
                                                  const bool& allowDirectP2P, const int32_t& recyclePort) {
    m_owner->ProcessMemberJoin(groupHostID, memberHostID, customField, eventID, p2pAESSessionKey,
                               p2pFastSessionKey, p2pFirstFrameNumber, connectionMagicNumber, allowDirectP2P,
                               recyclePort);
    return true;
}

bool CNetClientImpl::S2CStub::P2PGroup_MemberJoin_NoKeys(
    HostID, SendContext&, const HostID& groupHostID, const HostID& memberHostID, const ByteArray& customField,
    const int32_t& eventID, const int32_t& p2pFirstFrameNumber, const Guid& connectionMagicNumber,
    const bool& allowDirectP2P, const int32_t& recyclePort) {
    m_owner->ProcessMemberJoin(groupHostID, memberHostID, customField, eventID, ByteArray(), ByteArray(),
                               p2pFirstFrameNumber, connectionMagicNumber, allowDirectP2P, recyclePort);
    return true;
}

bool CNetClientImpl::S2CStub::NotifyP2PRecycleDecision(HostID, SendContext&, const HostID& remotePeerHostID,
                                                       const bool& reuseAllowed, const AddrPort& internalAddr,
                                                       const AddrPort& externalAddr, const AddrPort& sendAddr,
                                                       const AddrPort& recvAddr) {
    CriticalSectionLock lock(m_owner->GetCriticalSection());
    RefCount<CRemotePeer_C> peer = LivePeer(m_owner, remotePeerHostID);
    if (!peer)
        return true;
    peer->m_recycleDecided = true;
    if (!reuseAllowed) {
        if (peer->m_udpSocket) {
            m_owner->CollectSocket(peer->m_udpSocket);
            peer->DropUdpSocket();
        }
        peer->SetRelayedP2P(true);
        return true;
    }
    peer->m_UdpAddrInternal = internalAddr;
    peer->m_UdpAddrFromServer = externalAddr;
    peer->m_P2PSendAddr = sendAddr;
    peer->m_P2PRecvAddr = recvAddr;
    peer->SetRelayedP2P(false);
    peer->m_p2pConnectionTrialContext.Reset();
    LocalEvent event;
    event.m_type = LocalEventType_P2PDirect;
    event.m_remoteHostID = remotePeerHostID;
    m_owner->EnqueLocalEvent(event);
    return true;
}

bool CNetClientImpl::S2CStub::RequestP2PHolepunch(HostID, SendContext&, const HostID& remotePeerHostID,
                                                  const AddrPort& internalAddr,
                                                  const AddrPort& externalAddr) {
    CriticalSectionLock lock(m_owner->GetCriticalSection());
    RefCount<CRemotePeer_C> peer = LivePeer(m_owner, remotePeerHostID);
    if (!peer || !peer->m_p2pConnectionTrialContext)
        return true;
    // Punching towards an address that is no endpoint cannot work; the trial simply waits.
    if (!externalAddr.IsUnicastEndpoint())
        return true;
    peer->m_UdpAddrFromServer = externalAddr;
    peer->m_UdpAddrInternal = internalAddr;
    CP2PConnectionTrialContext* trial = peer->m_p2pConnectionTrialContext.get();
    if (!trial->IsPeerPhase())
        trial->SetState(new CP2PConnectionTrialContext::PeerHolepunchState(peer->m_UdpAddrFromServer.m_port));
    return true;
}

bool CNetClientImpl::S2CStub::P2P_FallbackToRelay(HostID, SendContext&, const HostID& remotePeerHostID,
                                                  const ErrorCode& reason) {
    CriticalSectionLock lock(m_owner->GetCriticalSection());
    RefCount<CRemotePeer_C> peer = LivePeer(m_owner, remotePeerHostID);
    if (peer && !peer->m_relayed)
        peer->FallbackP2PToRelay(false, reason);
    return true;
}

bool CNetClientImpl::S2CStub::P2PGroup_MemberLeave(HostID, SendContext&, const HostID& memberHostID,
                                                   const HostID& groupHostID) {
    CriticalSectionLock lock(m_owner->GetCriticalSection());
    CNetClientImpl& owner = *m_owner;
    if (owner.m_enableLogToServer || owner.m_settings.m_logLevel >= 1)
        owner.Log(1, L"[Client %d] Received P2PGroup_MemberLeave : remote peer=%d,group=%d\n",
                  static_cast<int>(owner.m_localHostID), static_cast<int>(memberHostID),
                  static_cast<int>(groupHostID));
    RefCount<CRemotePeer_C> peer = owner.FindRemotePeer(memberHostID);
    RefCount<CP2PGroup_C> group = owner.FindP2PGroup(groupHostID);
    if (group)
        group->m_members.RemoveKey(memberHostID);
    if (peer) {
        peer->m_joinedP2PGroups.RemoveKey(groupHostID);
        owner.RemovePeerIfNoCommonGroup(peer.get());
        ++peer->m_undeliveredLeaveEventCount;
    }
    if (memberHostID == owner.m_localHostID)
        owner.m_p2pGroups.RemoveKey(groupHostID);
    LocalEvent event;
    event.m_type = LocalEventType_P2PMemberLeft;
    event.m_memberHostID = memberHostID;
    event.m_remoteHostID = memberHostID;
    event.m_groupHostID = groupHostID;
    event.m_memberCount = group ? static_cast<int32_t>(group->m_members.GetCount()) : 0;
    owner.EnqueLocalEvent(event);
    return true;
}

bool CNetClientImpl::S2CStub::NotifyDirectP2PEstablish(HostID, SendContext&, const HostID& a, const HostID& b,
                                                       const AddrPort& abSendAddr, const AddrPort& abRecvAddr,
                                                       const AddrPort& baSendAddr,
                                                       const AddrPort& baRecvAddr) {
    CriticalSectionLock lock(m_owner->GetCriticalSection());
    const HostID self = m_owner->m_localHostID;
    // A notice that names neither side is not about this client.
    if (self == HostID_None || (a != self && b != self))
        return true;
    const bool isA = a == self;
    RefCount<CRemotePeer_C> peer = LivePeer(m_owner, isA ? b : a);
    if (!peer || !peer->m_udpSocket)
        return true;
    peer->m_P2PSendAddr = isA ? abSendAddr : baSendAddr;
    peer->m_P2PRecvAddr = isA ? baRecvAddr : abRecvAddr;
    peer->SetRelayedP2P(false);
    peer->m_p2pConnectionTrialContext.Reset();
    LocalEvent event;
    event.m_type = LocalEventType_P2PDirect;
    event.m_remoteHostID = peer->m_HostID;
    m_owner->EnqueLocalEvent(event);
    return true;
}

bool CNetClientImpl::S2CStub::ReplyPing(HostID, SendContext&, const int32_t& clientTime) {
    const int32_t now = static_cast<int32_t>(static_cast<uint32_t>(KitCurrentTimeMs() & 0xFFFFFFFF));
    int32_t sample = static_cast<int32_t>(static_cast<uint32_t>(now) - static_cast<uint32_t>(clientTime)) / 2;
    if (sample < 1)
        sample = 1;
    CNetClientImpl& owner = *m_owner;
    owner.m_serverTcpRecentPingMs.store(static_cast<uint32_t>(sample), std::memory_order_relaxed);
    owner.m_serverTcpPingMeasured.store(true, std::memory_order_relaxed);
    int64_t smoothed = owner.m_serverTcpPingMs.load(std::memory_order_relaxed);
    if (smoothed == 0)
        smoothed = sample;
    else
        smoothed += CNetConfig::PingSmoothingPercent * (sample - smoothed) / 100;
    owner.m_serverTcpPingMs.store(static_cast<uint32_t>(smoothed), std::memory_order_relaxed);
    return true;
}

bool CNetClientImpl::S2CStub::EnableLogToServer(HostID, SendContext&) {
    CriticalSectionLock lock(m_owner->GetCriticalSection());
    m_owner->m_enableLogToServer = true;
    return true;
}

bool CNetClientImpl::S2CStub::DisableLogToServer(HostID, SendContext&) {
    CriticalSectionLock lock(m_owner->GetCriticalSection());
    m_owner->m_enableLogToServer = false;
    return true;
}

bool CNetClientImpl::S2CStub::CheckServerUdpTimeout(HostID, SendContext&) {
    CriticalSectionLock lock(m_owner->GetCriticalSection());
    m_owner->CheckServerUdpFallback();
    return true;
}

bool CNetClientImpl::S2CStub::EnableServerUdpTick(HostID, SendContext&, const bool& enabled) {
    CriticalSectionLock lock(m_owner->GetCriticalSection());
    m_owner->m_nextServerUdpTickTime = enabled ? 0 : std::numeric_limits<int64_t>::max();
    return true;
}

bool CNetClientImpl::S2CStub::GracefulDisconnectAck(HostID, SendContext&) {
    CriticalSectionLock lock(m_owner->GetCriticalSection());
    CNetClientWorker* worker = m_owner->m_worker.get();
    if (worker != nullptr && worker->m_gracefulDisconnectStartTime >= 1 &&
        worker->m_gracefulDisconnectTimeoutMs != 0)
        worker->m_gracefulDisconnectStartTime = KitCurrentTimeMs();
    m_owner->m_c2sProxy.GracefulDisconnectConfirm(HostID_Server, g_CoreReliable);
    return true;
}

bool CNetClientImpl::S2CStub::RequestAutoprune(HostID, SendContext&) {
    CriticalSectionLock lock(m_owner->GetCriticalSection());
    CNetClientWorker* worker = m_owner->m_worker.get();
    if (worker != nullptr && worker->GetState() <= CNetClientWorker::State_Connected) {
        m_owner->EnqueDisconnectEvent(ErrorCode_RemoteDisconnected, ErrorCode_TcpConnectFailure,
                                      StringW(L"Autoprune"));
        worker->SetState(CNetClientWorker::State_Disconnecting);
    }
    return true;
}

bool CNetClientImpl::S2CStub::ResetP2PConnection(HostID, SendContext&, const HostID& remotePeerHostID) {
    CriticalSectionLock lock(m_owner->GetCriticalSection());
    RefCount<CRemotePeer_C> peer = LivePeer(m_owner, remotePeerHostID);
    if (!peer)
        return true;
    peer->SetRelayedP2P(true);
    peer->m_retrialCount = 0;
    peer->m_nextRetrialTime = KitCurrentTimeMs();
    peer->m_restoreUdpSocket = false;
    peer->m_p2pConnectionTrialContext =
        RefCount<CP2PConnectionTrialContext>(new CP2PConnectionTrialContext(peer.get()));
    if (m_owner->IsLoggingOn())
        m_owner->Log(1, L"Perpectly reset p2p connection Client %d.", static_cast<int>(peer->m_HostID));
    return true;
}

bool CNetClientImpl::S2CStub::RequestP2PConnection(HostID, SendContext&, const HostID& remotePeerHostID) {
    CriticalSectionLock lock(m_owner->GetCriticalSection());
    RefCount<CRemotePeer_C> peer = m_owner->FindRemotePeer(remotePeerHostID);
    if (!peer || peer->m_udpSocket)
        return true;
    peer->m_newUdpSocketRequested = true;
    if (m_owner->IsLoggingOn())
        m_owner->Log(1, L"Request p2p connection to Client %d.", static_cast<int>(peer->m_HostID));
    return true;
}

bool CNetClientImpl::S2CStub::NotifyIgnored(HostID, SendContext&, const bool&) {
    return true;
}

bool CNetClientImpl::S2CStub::S2C_RequestCreateUdpSocket(HostID, SendContext&,
                                                         const HostNamePort& serverUdpAddr) {
    CriticalSectionLock lock(m_owner->GetCriticalSection());
    AddrPort address = ServerUdpAddress(serverUdpAddr);
    // A server UDP address that is no dotted IPv4 text cannot be used; the command is left alone.
    if (address.m_binaryAddress == 0xFFFFFFFFu)
        return true;
    bool ok = m_owner->CreateServerUdpSocket();
    if (ok && m_owner->m_ToServerUdp_fallbackable)
        m_owner->m_ToServerUdp_fallbackable->m_serverAddr = address;
    m_owner->m_c2sProxy.C2S_CreateUdpSocketAck(HostID_Server, g_CoreReliable, ok);
    return true;
}

bool CNetClientImpl::S2CStub::S2C_CreateUdpSocketAck(HostID, SendContext&, const bool& succeed,
                                                     const HostNamePort& serverUdpAddr) {
    CriticalSectionLock lock(m_owner->GetCriticalSection());
    AddrPort address = ServerUdpAddress(serverUdpAddr);
    if (succeed && address.m_binaryAddress != 0xFFFFFFFFu && m_owner->CreateServerUdpSocket() &&
        m_owner->m_ToServerUdp_fallbackable)
        m_owner->m_ToServerUdp_fallbackable->m_serverAddr = address;
    if (m_owner->m_ToServerUdp_fallbackable)
        m_owner->m_ToServerUdp_fallbackable->m_udpRequested = false;
    return true;
}

bool CNetClientImpl::C2CStub::EndHolepunchTrial(HostID remote, SendContext&) {
    CriticalSectionLock lock(m_owner->GetCriticalSection());
    if (RefCount<CRemotePeer_C> peer = LivePeer(m_owner, remote))
        peer->m_p2pConnectionTrialContext.Reset();
    return true;
}

bool CNetClientImpl::C2CStub::ReportUnreliableReceiveCount(HostID remote, SendContext&,
                                                           const int32_t& count) {
    CriticalSectionLock lock(m_owner->GetCriticalSection());
    RefCount<CRemotePeer_C> peer = LivePeer(m_owner, remote);
    if (!peer)
        return true;
    peer->m_peerReportedReceiveCount = static_cast<uint32_t>(count);
    m_owner->m_c2sProxy.ReportP2PUnreliableCounts(HostID_Server, g_CoreReliable, peer->m_HostID,
                                                  static_cast<int32_t>(peer->m_directSendCount),
                                                  static_cast<int32_t>(peer->m_peerReportedReceiveCount));
    return true;
}

bool CNetClientImpl::C2CStub::RequestPeerPing(HostID remote, SendContext&, const int64_t& senderTimeMs,
                                              const double& appValue) {
    CriticalSectionLock lock(m_owner->GetCriticalSection());
    RefCount<CRemotePeer_C> peer = LivePeer(m_owner, remote);
    if (!peer)
        return true;
    peer->m_peerApplicationValue = appValue;
    int32_t loss = 0;
    m_owner->GetUdpLossPercent(HostID_Server, loss);
    m_owner->m_c2cProxy.ReplyPeerPing(remote, g_CoreReliable, senderTimeMs,
                                      KitCurrentTimeMs() - m_owner->GetServerTimeDiffMs(),
                                      static_cast<int32_t>(m_owner->m_serverUdpPingMs),
                                      m_owner->m_applicationValue.load(std::memory_order_relaxed), loss);
    return true;
}

bool CNetClientImpl::C2CStub::ReplyPeerPing(HostID remote, SendContext&, const int64_t&,
                                            const int64_t& serverTimeMs, const int32_t& serverPingMs,
                                            const double& appValue, const int32_t& serverUdpLossPercent) {
    CriticalSectionLock lock(m_owner->GetCriticalSection());
    RefCount<CRemotePeer_C> peer = LivePeer(m_owner, remote);
    if (!peer)
        return true;
    peer->m_serverPingOfPeerMs = serverPingMs < 0 ? 0 : serverPingMs;
    peer->m_peerApplicationValue = appValue;
    peer->m_peerServerUdpLoss = serverUdpLossPercent;
    peer->m_peerClockOffsetMs = WireClockDifference(KitCurrentTimeMs(), serverTimeMs) - peer->m_directPingMs;
    return true;
}

} // namespace Netkit
