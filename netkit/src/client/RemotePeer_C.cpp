#include "RemotePeer_C.h"

#include <cerrno>

#include "FragHeader.h"
#include "GlobalTimerThread.h"
#include "MessageType.h"
#include "NetClientImpl.h"
#include "NetConfig.h"
#include "NetPeerInfo.h"
#include "P2PConnectionTrialContext.h"
#include "SendContext.h"
#include "SendFragRefs.h"
#include "SendParams.h"
#include "SmallStackAllocMessage.h"
#include "TcpLayer_C.h"
#include "UdpSendOpt.h"
#include "UdpSocket_C.h"

namespace Netkit {

namespace {

// The first re-trial after a fallback comes three hole-punch intervals later; there is one at most.
constexpr int64_t RetrialDelayMs = 3 * 7300;
constexpr int32_t RetrialLimit = 1;

// The next ping of one kind: half an interval, plus up to another half drawn at random.
int64_t FirstPingTime(CRandom& random, int64_t now, int64_t interval) {
    int64_t r = random.NextInt(255);
    return now + interval / 2 + r * (interval - interval / 2) / 256;
}

const char* ProcessName() {
    return program_invocation_short_name != nullptr ? program_invocation_short_name : "";
}

} // namespace

CRemotePeer_C::CRemotePeer_C(CNetClientImpl* owner)
    : m_forceRelay(false), m_restoreUdpSocket(false), m_directP2PWanted(false), m_directP2PRequested(false),
      m_newUdpSocketRequested(false), m_recycleDecided(false), m_directP2PEnabled(true), m_magicNumber(),
      m_directSendCount(0), m_peerReportedReceiveCount(0), m_unreliableReceiveCount(0), m_directPingMs(0),
      m_reliablePingMs(0), m_receiveSpeed(0), m_serverPingOfPeerMs(0), m_peerServerUdpLoss(0),
      m_directP2PRequestTime(0), m_lastUdpReceiveTime(0), m_udpReceiveCount(0),
      m_lastUdpReceiveIntervalMs(-1), m_nextReliablePingTime(0), m_nextUnreliablePingTime(0),
      m_peerClockOffsetMs(0), m_recentUnreliablePingMs(0), m_recentReliablePingMs(0),
      m_unreliablePingMeasured(false), m_reliablePingMeasured(false), m_peerApplicationValue(0),
      m_encryptCount(0), m_decryptCount(0), m_HostID(HostID_None), m_UdpAddrFromServer(AddrPort::NotSet),
      m_UdpAddrInternal(AddrPort::NotSet), m_P2PSendAddr(AddrPort::NotSet), m_P2PRecvAddr(AddrPort::NotSet),
      m_relayed(true), m_directSince(0), m_relayStateChanged(true), m_retrialCount(0), m_nextRetrialTime(0),
      m_lastSendQueueCheckTime(0), m_sendQueueOverSince(0), m_ToPeerReliableUdp(this),
      m_lastReliableUdpStepTime(0), m_lastPeerPingRequestTime(0), m_owner(owner), m_hostUserPointer(nullptr),
      m_undeliveredLeaveEventCount(0), m_garbaged(false) {
    InitObject(owner);
}

CRemotePeer_C::~CRemotePeer_C() {
    // A socket still open here would stay registered with the reactor; close it rather than stop.
    if (CUdpSocket_C* socket = Get_ToPeerUdpSocket()) {
        if (!socket->IsSocketClosed())
            socket->CloseSocketOnly();
        if (socket->GetOwnerPeer() == this)
            socket->ResetForNewOwnerPeer(nullptr, nullptr);
    }
    m_udpSocket.Reset();
    m_p2pConnectionTrialContext.Reset();
}

void CRemotePeer_C::InitObject(CNetClientImpl* owner) {
    m_owner = owner;
    const int64_t now = KitCurrentTimeMs();
    m_directP2PEnabled = true;
    m_directP2PWanted = owner != nullptr && owner->m_settings.m_directP2PStartCondition == 1;
    m_directP2PRequested = false;
    m_newUdpSocketRequested = false;
    m_recycleDecided = false;
    m_forceRelay = false;
    m_restoreUdpSocket = false;
    m_p2pConnectionTrialContext.Reset();
    m_UdpAddrFromServer = AddrPort::NotSet;
    m_UdpAddrInternal = AddrPort::NotSet;
    m_P2PSendAddr = AddrPort::NotSet;
    m_P2PRecvAddr = AddrPort::NotSet;
    m_relayed = true;
    m_directSince = 0;
    if (owner != nullptr) {
        m_nextReliablePingTime = FirstPingTime(owner->m_random, now, CNetConfig::ReliablePingIntervalMs);
        m_nextUnreliablePingTime = FirstPingTime(owner->m_random, now, CNetConfig::UnreliablePingIntervalMs);
        m_directP2PRequestTime = now + 1000 + owner->m_random.NextInt(1999);
    } else {
        m_nextReliablePingTime = now + CNetConfig::ReliablePingIntervalMs;
        m_nextUnreliablePingTime = now + CNetConfig::UnreliablePingIntervalMs;
        m_directP2PRequestTime = now + 1000;
    }
    m_peerClockOffsetMs = 0;
    m_lastUdpReceiveTime = now;
    m_udpReceiveCount = 0;
    m_lastUdpReceiveIntervalMs = -1;
    m_encryptCount = 0;
    m_decryptCount = 0;
    m_directSendCount = 0;
    m_peerReportedReceiveCount = 0;
    m_unreliableReceiveCount = 0;
    m_directPingMs = 0;
    m_reliablePingMs = 0;
    m_recentUnreliablePingMs = 0;
    m_recentReliablePingMs = 0;
    m_unreliablePingMeasured = false;
    m_reliablePingMeasured = false;
    m_receiveSpeed = 0;
    m_serverPingOfPeerMs = 0;
    m_peerServerUdpLoss = 0;
    m_peerApplicationValue = 0;
    m_hostUserPointer = nullptr;
    m_retrialCount = 0;
    m_nextRetrialTime = 0;
    m_lastSendQueueCheckTime = 0;
    m_sendQueueOverSince = 0;
    m_lastPeerPingRequestTime = 0;
    m_lastReliableUdpStepTime = 0;
    m_relayStateChanged = true;
}

void CRemotePeer_C::SetRelayedP2P(bool relayed) {
    if (relayed) {
        if (!m_relayed)
            m_relayStateChanged = true;
        m_relayed = true;
        return;
    }
    const int64_t now = KitCurrentTimeMs();
    m_relayed = false;
    m_directSince = now;
    m_lastUdpReceiveTime = now;
    m_udpReceiveCount = 0;
    m_lastUdpReceiveIntervalMs = -1;
}

bool CRemotePeer_C::IsBehindNat() const {
    return m_UdpAddrInternal.m_binaryAddress != m_UdpAddrFromServer.m_binaryAddress;
}

void CRemotePeer_C::FallbackP2PToRelay(bool notifyServer, ErrorCode reason) {
    if (m_relayed || m_owner == nullptr)
        return;
    const int64_t now = KitCurrentTimeMs();
    if (reason != ErrorCode_NoCommonGroup && notifyServer && m_owner->m_enableLogToServer) {
        int32_t category = 1 + (IsBehindNat() ? 0 : 1);
        CUdpSocket_C* serverSocket = m_owner->Get_ToServerUdpSocket();
        AddrPort local = serverSocket != nullptr ? serverSocket->m_localAddr : AddrPort::NotSet;
        CUdpSocket_C* own = Get_ToPeerUdpSocket();
        int64_t lastProblem = own != nullptr ? own->GetLastReceivedTime() : now;
        StringW statistics;
        statistics.Format(L"TotalSend=%lld TotalRecv=%lld PeerCount=%d/%d NAT Name=%ls",
                          static_cast<long long>(m_owner->m_stats.m_totalUdpSendBytes),
                          static_cast<long long>(m_owner->m_stats.m_totalUdpReceiveBytes),
                          static_cast<int>(m_owner->m_remotePeers.GetCount()),
                          static_cast<int>(m_owner->m_remotePeers.GetCount()), L"");
        StringW text;
        text.Format(
            L"(first chance) to-peer client %d UDP punch lost##Reason:%d##CliInstCount=%d##"
            L"DisconnedCount=%d##recv count=%d##last ok recv interval=%3.3lf##Recurred:%d##LocalIP:%ls##"
            L"Remote peer behind NAT:%d##UDP kept time:%3.3lf##Time diff since last RecvIssue:%3.3lf##"
            L"%ls##Process=%s",
            static_cast<int>(m_HostID), static_cast<int>(reason), 1,
            static_cast<int>(m_owner->m_disconnectCallCount.load()), static_cast<int>(m_udpReceiveCount),
            static_cast<double>(m_lastUdpReceiveIntervalMs) / 1000.0, static_cast<int>(m_retrialCount),
            local.ToText().GetString(), IsBehindNat() ? 1 : 0,
            static_cast<double>(now - m_directSince) / 1000.0,
            static_cast<double>(now - lastProblem) / 1000.0, statistics.GetString(), ProcessName());
        m_owner->m_c2sProxy.NotifyDiagnosticLog(HostID_Server, g_CoreReliable, category, text);
    }
    m_relayStateChanged = true;
    m_relayed = true;
    if (notifyServer)
        m_owner->m_c2sProxy.NotifyDirectP2PDisconnect(HostID_Server, g_CoreReliable, m_HostID, reason);
    m_p2pConnectionTrialContext.Reset();
    if (reason != ErrorCode_NoCommonGroup)
        m_owner->PostRelayedEvent(m_HostID, reason);
    if (m_retrialCount < RetrialLimit) {
        ++m_retrialCount;
        m_nextRetrialTime = now + RetrialDelayMs;
    }
}

void CRemotePeer_C::Heartbeat(int64_t) {}

CUdpSocket_C* CRemotePeer_C::Get_ToPeerUdpSocket() const {
    return static_cast<CUdpSocket_C*>(m_udpSocket.get());
}

void CRemotePeer_C::SendWithSplitter_Copy(const CSendFragRefs& fragments, const SendParams& params) {
    CUdpSocket_C* socket = Get_ToPeerUdpSocket();
    if (socket == nullptr || m_owner == nullptr)
        return;
    UdpSendOpt options;
    options.m_priority = static_cast<int32_t>(params.m_priority);
    options.m_uniqueId = params.m_queueKey;
    options.m_fragmentOnNeed = params.m_INTERNAL_USE_fraggingOnNeed;
    socket->AddToSendQueueWithSplitterAndSignal_Copy(m_HostID, MakeRouteTag(m_owner->m_localHostID, m_HostID),
                                                     m_P2PSendAddr, fragments, KitCurrentTimeMs(), options);
}

void CRemotePeer_C::DropUdpSocket() {
    m_udpSocket.Reset();
}

bool CRemotePeer_C::CreateUdpSocketForGroupJoin(uint16_t port) {
    if (m_owner == nullptr)
        return false;
    if (m_udpSocket)
        m_owner->CollectSocket(m_udpSocket);
    DropUdpSocket();

    auto kept = m_owner->m_udpSocketsByPort.find(port);
    if (kept != m_owner->m_udpSocketsByPort.end()) {
        RefCount<IHasAsyncIo> socket = kept->m_value.m_socket;
        m_owner->m_udpSocketsByPort.erase(kept);
        if (CUdpSocket_C* udp = static_cast<CUdpSocket_C*>(socket.get())) {
            udp->ResetForNewOwnerPeer(this, this);
            m_udpSocket = socket;
            return true;
        }
    }

    AddrPort tcpLocal = m_owner->GetTcpLocalAddr();
    if (tcpLocal.m_binaryAddress == 0 || tcpLocal.m_binaryAddress == 0xFFFFFFFFu)
        return false;
    RefCount<IHasAsyncIo> socket(new CUdpSocket_C(m_owner, this, this));
    if (!static_cast<CUdpSocket_C*>(socket.get())->CreateSocket(AddrPort(tcpLocal.m_binaryAddress, port)))
        return false;
    m_udpSocket = socket;
    return true;
}

void CRemotePeer_C::MarkInUse() {
    if (!m_forceRelay)
        m_directP2PWanted = true;
}

void CRemotePeer_C::GetPeerInfo(CNetPeerInfo& info) const {
    info.m_UdpAddrFromServer = m_UdpAddrFromServer;
    info.m_UdpAddrInternal = m_UdpAddrInternal;
    info.m_HostID = m_HostID;
    info.m_relayedP2P = m_relayed;
    for (auto it = m_joinedP2PGroups.begin(); it != m_joinedP2PGroups.end(); ++it)
        info.m_joinedP2PGroups.SetAt(it->m_key, 0);
    info.m_isBehindNat = IsBehindNat();
    info.m_recentPingMs = m_directPingMs;
    info.m_receiveSpeed = m_receiveSpeed;
    info.m_hostTag = m_hostUserPointer;
    info.m_applicationValue = m_peerApplicationValue;
    info.m_directSendCount = m_directSendCount;
    info.m_peerReportedReceiveCount = m_peerReportedReceiveCount;
}

void CRemotePeer_C::RequestReceiveSpeed(const AddrPort& destination) {
    CUdpSocket_C* socket = Get_ToPeerUdpSocket();
    if (socket == nullptr || socket->IsSocketClosed() || m_owner == nullptr)
        return;
    CSmallStackAllocMessage request;
    request.Write(static_cast<uint8_t>(MessageType_RequestReceiveSpeedAtReceiverSide_NoRelay));
    UdpSendOpt options;
    options.m_priority = 1;
    socket->AddToSendQueueWithSplitterAndSignal_Copy(m_HostID, MakeRouteTag(m_owner->m_localHostID, m_HostID),
                                                     destination, request, KitCurrentTimeMs(), options);
}

int32_t CRemotePeer_C::GetReceiveSpeedThreshold() {
    return m_owner != nullptr ? m_owner->GetReceiveSpeedThreshold() : INT32_MAX;
}

} // namespace Netkit
