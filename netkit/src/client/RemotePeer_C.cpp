#include "client/RemotePeer_C.h"

#include <cerrno>

#include "client/MessageType.h"
#include "client/NetClientImpl.h"
#include "client/P2PConnectionTrialContext.h"
#include "client/ReliableUdpHost.h"
#include "netkit/Exception.h"
#include "netkit/NetPeerInfo.h"
#include "netkit/SendContext.h"
#include "transport/FragHeader.h"
#include "transport/GlobalTimerThread.h"
#include "netkit/NetConfig.h"
#include "transport/SendFragRefs.h"
#include "transport/SendParams.h"
#include "transport/SmallStackAllocMessage.h"
#include "transport/TcpLayer_C.h"
#include "transport/UdpPacketDefragBoard.h"
#include "transport/UdpPacketFragBoard.h"
#include "transport/UdpSendOpt.h"
#include "transport/UdpSocket_C.h"

namespace Netkit {

namespace {

// The first re-trial after a fallback comes three hole-punch intervals later; there is one at most.
constexpr int64_t RetrialDelayMs = 3 * 7300;
constexpr int32_t RetrialLimit = 1;
constexpr int64_t PeerPingRequestIntervalMs = 30000;
// A reliable-UDP stream that waited this long for an acknowledgement is given up for the relay.
constexpr int64_t MaxObservedDelayMs = 20000;
constexpr int64_t SendQueueCheckIntervalMs = 10000;
constexpr int SendQueueLimitBytes = 10485760;
constexpr int64_t SendQueueWarningDelayMs = 30000;

// The next ping of one kind: half an interval, plus up to another half drawn at random.
int64_t FirstPingTime(CRandom& random, int64_t now, int64_t interval) {
    int64_t r = random.NextInt(255);
    return now + interval / 2 + r * (interval - interval / 2) / 256;
}

bool IsSendableAddress(const AddrPort& address) {
    return address.m_binaryAddress != 0 && address.m_binaryAddress != 0xFFFFFFFFu;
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
        CriticalSectionLock lock(owner->GetCriticalSection());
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
    FallbackP2PToRelay(notifyServer, reason, KitCurrentTimeMs());
}

void CRemotePeer_C::FallbackP2PToRelay(bool notifyServer, ErrorCode reason, int64_t now) {
    if (m_relayed || m_owner == nullptr)
        return;
    // A peer that left every shared group is no news to the operators or the application.
    const bool reported = reason != ErrorCode_NoCommonGroup;
    if (reported && notifyServer && m_owner->m_enableLogToServer)
        SendDiagnosticForFallback(reason, now);
    m_relayStateChanged = true;
    m_relayed = true;
    if (notifyServer)
        m_owner->m_c2sProxy.NotifyDirectP2PDisconnect(HostID_Server, g_CoreReliable, m_HostID, reason);
    m_p2pConnectionTrialContext.Reset();
    if (reported)
        m_owner->PostRelayedEvent(m_HostID, reason);
    if (m_retrialCount < RetrialLimit) {
        ++m_retrialCount;
        m_nextRetrialTime = now + RetrialDelayMs;
    }
}

void CRemotePeer_C::SendDiagnosticForFallback(ErrorCode reason, int64_t now) {
    // 1, one more when the peer is not behind a NAT; the NAT name is always empty.
    const int32_t category = 1 + (IsBehindNat() ? 0 : 1);
    CUdpSocket_C* serverSocket = m_owner->Get_ToServerUdpSocket();
    const AddrPort local = serverSocket != nullptr ? serverSocket->m_localAddr : AddrPort::NotSet;
    CUdpSocket_C* own = Get_ToPeerUdpSocket();
    const int64_t lastReceive = own != nullptr ? own->GetLastReceivedTime() : now;
    const int peerCount = static_cast<int>(m_owner->m_remotePeers.GetCount());
    StringW statistics;
    // The totals are the whole traffic record's: TCP and UDP bytes together.
    const ClientStats& traffic = m_owner->m_stats;
    statistics.Format(L"TotalSend=%lld TotalRecv=%lld PeerCount=%d/%d NAT Name=%ls",
                      static_cast<long long>(traffic.m_totalTcpSendBytes + traffic.m_totalUdpSendBytes),
                      static_cast<long long>(traffic.m_totalTcpReceiveBytes + traffic.m_totalUdpReceiveBytes),
                      peerCount, peerCount, L"");
    StringW text;
    text.Format(L"(first chance) to-peer client %d UDP punch lost##Reason:%d##CliInstCount=%d##"
                L"DisconnedCount=%d##recv count=%d##last ok recv interval=%3.31f##Recurred:%d##LocalIP:%ls##"
                L"Remote peer behind NAT:%d##UDP kept time:%3.31f##Time diff since last RecvIssue:%3.31f##"
                L"%ls##Process=%s",
                static_cast<int>(m_HostID), static_cast<int>(reason), 1,
                static_cast<int>(m_owner->m_disconnectCallCount.load()), static_cast<int>(m_udpReceiveCount),
                static_cast<double>(m_lastUdpReceiveIntervalMs) / 1000.0, static_cast<int>(m_retrialCount),
                local.ToText().GetString(), IsBehindNat() ? 1 : 0,
                static_cast<double>(now - m_directSince) / 1000.0,
                static_cast<double>(now - lastReceive) / 1000.0, statistics.GetString(), ProcessName());
    m_owner->m_c2sProxy.NotifyDiagnosticLog(HostID_Server, g_CoreReliable, category, text);
}

void CRemotePeer_C::StartConnectionTrial() {
    m_p2pConnectionTrialContext = RefCount<CP2PConnectionTrialContext>(new CP2PConnectionTrialContext(this));
}

void CRemotePeer_C::Heartbeat(int64_t now) {
    if (m_owner == nullptr)
        return;
    ReliableUdpHost* host = m_ToPeerReliableUdp.m_host;
    // A step per interval of the millisecond clock: waiting for more than the interval would make a
    // one-millisecond step every other millisecond, and halve what a stream moves.
    if (host != nullptr && (now - m_lastReliableUdpStepTime >= m_owner->m_udpSendStepIntervalMs ||
                            host->HasWorkBeforeNextStep())) {
        host->Heartbeat(now);
        m_lastReliableUdpStepTime = now;
    }

    const uint32_t fallbackMethod = m_owner->m_settings.m_fallbackMethod;
    if (fallbackMethod != 1 && fallbackMethod != 2 && fallbackMethod != 3 && m_directP2PEnabled &&
        m_recycleDecided)
        HeartbeatDirectPathSetUp(now);

    if (m_p2pConnectionTrialContext) {
        // The trial may end itself while it runs; keep it alive for the call.
        RefCount<CP2PConnectionTrialContext> trial = m_p2pConnectionTrialContext;
        if (!trial->Heartbeat() && m_p2pConnectionTrialContext.get() == trial.get())
            m_p2pConnectionTrialContext.Reset();
    }

    if (now - m_lastPeerPingRequestTime > PeerPingRequestIntervalMs) {
        m_owner->m_c2cProxy.RequestPeerPing(m_HostID, g_CoreReliable, now,
                                            m_owner->m_applicationValue.load());
        m_lastPeerPingRequestTime = now;
    }

    if (!m_relayed) {
        if (now - m_lastUdpReceiveTime > CNetConfig::GetFallbackP2PUdpToTcpTimeoutMs())
            FallbackP2PToRelay(true, ErrorCode_P2PUdpBlocked, now);
        else if (host != nullptr && host->GetMaxObservedDelayMs() > MaxObservedDelayMs)
            FallbackP2PToRelay(true, ErrorCode_P2PReliableUdpFailed, now);
    }

    CUdpSocket_C* socket = Get_ToPeerUdpSocket();
    if (m_relayed && m_nextRetrialTime >= 1 && m_nextRetrialTime < now && socket != nullptr &&
        socket->GetSocket() != nullptr && !socket->GetSocket()->IsClosed()) {
        m_nextRetrialTime = 0;
        StartConnectionTrial();
    }

    CheckSendQueue(now);
}

void CRemotePeer_C::HeartbeatDirectPathSetUp(int64_t now) {
    if (m_directP2PWanted && !m_directP2PRequested && !m_udpSocket && now > m_directP2PRequestTime) {
        m_directP2PRequested = true;
        m_owner->m_c2sProxy.RequestDirectP2P(HostID_Server, g_CoreReliable, m_HostID);
    }
    if (m_restoreUdpSocket)
        RestoreUdpSocketOnRequest();
    if (!m_udpSocket && m_newUdpSocketRequested && m_owner->Get_ToServerUdpSocket() != nullptr)
        CreateUdpSocketOnRequest();
}

void CRemotePeer_C::RestoreUdpSocketOnRequest() {
    CUdpSocket_C* socket = Get_ToPeerUdpSocket();
    if (socket == nullptr || socket->GetSocket() == nullptr)
        return;
    if (!socket->GetSocket()->IsClosed()) {
        m_restoreUdpSocket = false;
        return;
    }
    bool restored = false;
    try {
        restored = socket->GetOwnerPeer() == this && socket->RestoreSocket();
    } catch (const Exception&) {
        // A socket whose stop was never acknowledged cannot be rebuilt yet; the next heartbeat tries again.
        restored = false;
    }
    if (!restored)
        return;
    m_owner->m_c2sProxy.RequestResetP2P(HostID_Server, g_CoreReliable, m_HostID);
    if (m_owner->IsLoggingOn())
        m_owner->Log(1, L"After restored Udp socket for Client %d, wait to server reset order.",
                     static_cast<int>(m_HostID));
    m_restoreUdpSocket = false;
}

void CRemotePeer_C::CreateUdpSocketOnRequest() {
    m_newUdpSocketRequested = false;
    RefCount<IHasAsyncIo> socket(new CUdpSocket_C(m_owner, this, this));
    const uint32_t ip = m_owner->GetTcpLocalAddr().m_binaryAddress;
    const bool bound =
        ip != 0 && ip != 0xFFFFFFFFu &&
        m_owner->BindUdpSocketToAddrAndAnyUnusedPort(static_cast<CUdpSocket_C*>(socket.get()), ip);
    if (!bound) {
        m_owner->ReportWarning(ErrorInfo::From(ErrorCode_ClientListenFailure, m_owner->m_localHostID,
                                               StringW(L"UDP socket for peer connection")));
        return;
    }
    m_udpSocket = socket;
    StartConnectionTrial();
}

void CRemotePeer_C::CheckSendQueue(int64_t now) {
    CUdpSocket_C* socket = Get_ToPeerUdpSocket();
    if (socket == nullptr || now - m_lastSendQueueCheckTime <= SendQueueCheckIntervalMs)
        return;
    const int queued =
        socket->GetFragBoard() != nullptr ? socket->GetFragBoard()->GetTotalLength(m_P2PSendAddr) : 0;
    if (queued > SendQueueLimitBytes) {
        if (m_sendQueueOverSince == 0) {
            m_sendQueueOverSince = now;
        } else if (now - m_sendQueueOverSince > SendQueueWarningDelayMs) {
            m_sendQueueOverSince = now;
            StringW comment;
            comment.Format(L"sendQueue %dBytes", queued);
            m_owner->ReportWarning(ErrorInfo::From(ErrorCode_SendQueueOverflow, m_HostID, comment));
        }
    } else {
        m_sendQueueOverSince = 0;
    }
    m_lastSendQueueCheckTime = now;
}

CUdpSocket_C* CRemotePeer_C::Get_ToPeerUdpSocket() const {
    return static_cast<CUdpSocket_C*>(m_udpSocket.get());
}

void CRemotePeer_C::SendWithSplitter_Copy(const CSendFragRefs& fragments, const SendParams& params) {
    CUdpSocket_C* socket = Get_ToPeerUdpSocket();
    // The send address comes from the server; one that names no host is no destination.
    if (socket == nullptr || m_owner == nullptr || !IsSendableAddress(m_P2PSendAddr))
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

uint32_t CRemotePeer_C::GetRecentReceiveSpeed() const {
    CUdpSocket_C* socket = Get_ToPeerUdpSocket();
    if (socket == nullptr || socket->GetDefragBoard() == nullptr)
        return 0;
    const int64_t speed = socket->GetDefragBoard()->GetRecentReceiveSpeed(m_P2PSendAddr);
    return speed < 0                                  ? 0
           : speed > static_cast<int64_t>(UINT32_MAX) ? UINT32_MAX
                                                      : static_cast<uint32_t>(speed);
}

void CRemotePeer_C::RequestReceiveSpeedAtReceiverSide_NoRelay(const AddrPort& destination) {
    CUdpSocket_C* socket = Get_ToPeerUdpSocket();
    if (socket == nullptr || socket->IsSocketClosed() || m_owner == nullptr ||
        !IsSendableAddress(destination))
        return;
    CSmallStackAllocMessage request;
    request.Write(static_cast<uint8_t>(MessageType::RequestReceiveSpeedAtReceiverSide_NoRelay));
    UdpSendOpt options;
    options.m_priority = 1;
    socket->AddToSendQueueWithSplitterAndSignal_Copy(m_HostID, MakeRouteTag(m_owner->m_localHostID, m_HostID),
                                                     destination, request, KitCurrentTimeMs(), options);
}

int32_t CRemotePeer_C::GetSendSpeedCheckThreshold() {
    return m_owner != nullptr ? m_owner->GetSendSpeedCheckThreshold() : INT32_MAX;
}

} // namespace Netkit
