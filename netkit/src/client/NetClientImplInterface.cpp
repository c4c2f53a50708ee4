// The slots of the public interface that answer questions or change settings.

#include "client/NetClientImpl.h"
#include "netkit/NetConfig.h"

#include <cstdarg>

#include "client/FallbackableUdpLayer_C.h"
#include "client/HlaSessionHost.h"
#include "client/NetClientManager.h"
#include "client/ReliableUdpHost.h"
#include "client/RemotePeer_C.h"
#include "netkit/Exception.h"
#include "netkit/NetPeerInfo.h"
#include "netkit/SendContext.h"
#include "transport/Console.h"
#include "transport/GlobalTimerThread.h"
#include "transport/TcpLayer_C.h"
#include "transport/UdpPacketDefragBoard.h"
#include "transport/UdpSocket_C.h"

namespace Netkit {

namespace {

// Thrown by SetEventSink when a connection object is already alive.
const wchar_t* const AlreadyAsyncCallText =
    L"Already async callback may occur! server start or client connection should have not been done before "
    L"here!";

} // namespace

// Maps the worker's internal states to the public ones. The server UDP flag in info is filled
// before the early return, so the caller gets it whatever state is returned.
ConnectionState CNetClientImpl::GetServerConnectionState(ServerConnectionInfo& info) {
    CriticalSectionLock lock(GetCriticalSection());
    info.m_serverUdpHolepunched =
        m_ToServerUdp_fallbackable && m_ToServerUdp_fallbackable->IsRealUdpEnabled();
    // Without a worker no connection attempt is running, which callers see as disconnected.
    if (!m_worker)
        return ConnectionState_Disconnected;
    // JustConnected still counts as connecting: callers see Connected only once the worker has
    // reached State_Connected. States without a case of their own fall to Disconnected.
    switch (m_worker->GetState()) {
    case CNetClientWorker::State_IssueConnect:
    case CNetClientWorker::State_Connecting:
    case CNetClientWorker::State_JustConnected:
        return ConnectionState_Connecting;
    case CNetClientWorker::State_Connected:
        return ConnectionState_Connected;
    case CNetClientWorker::State_Disconnecting:
        return ConnectionState_Disconnecting;
    default:
        return ConnectionState_Disconnected;
    }
}

// The sink may be set or replaced only while no connection object is alive, because callbacks may
// already be running on the old one. A call that comes too late throws and leaves the old sink in
// place.
void CNetClientImpl::SetEventSink(INetClientEvent* sink) {
    if (IsConnectionObjectAlive())
        throw Exception(AlreadyAsyncCallText);
    m_eventSink = sink;
}

// A timeout of 1000 ms or more is stored at once. A shorter one is stored only while no event sink
// is set; with a sink, 500 for example is reported as misuse and the earlier setting stays.
void CNetClientImpl::SetDefaultTimeoutTime(int32_t timeoutMs) {
    CriticalSectionLock lock(GetCriticalSection());
    if (timeoutMs > 999 || m_eventSink == nullptr) {
        m_settings.m_defaultTimeoutTimeMs = static_cast<uint32_t>(timeoutMs);
        return;
    }
    ReportUserMisuse(L"Too short timeout value. It may cause unfair disconnection.");
}

HostID CNetClientImpl::GetLocalHostID() {
    CriticalSectionLock lock(GetCriticalSection());
    return m_localHostID;
}

int32_t CNetClientImpl::GetMessageMaxLength() {
    // The server's word, within the kit's cap: the limit also bounds what a receive stream may hold.
    uint32_t limit = m_settings.m_messageMaxLengthB;
    // The comparison is made unsigned, before the cast, so a limit too large for int32_t ends at
    // the cap instead of turning negative.
    return limit > static_cast<uint32_t>(CNetConfig::MessageMaxLengthCap) ? CNetConfig::MessageMaxLengthCap
                                                                          : static_cast<int32_t>(limit);
}

// Needs the session host that HlaSetDelegate creates, and throws if that has not been called yet.
void CNetClientImpl::HlaAttachEntityTypes(CHlaEntityManagerBase_C* manager) {
    if (m_hlaSessionHost == nullptr)
        throw Exception(L"HlaSetDelegate must be called prior to using any HLA feature!");
    m_hlaSessionHost->AttachEntityTypes(manager);
}

// Drives the HLA session host by one step. The application must call HlaSetDelegate first, as for
// HlaAttachEntityTypes.
void CNetClientImpl::HlaFrameMove() {
    if (m_hlaSessionHost == nullptr)
        throw Exception(L"HlaSetDelegate must be called prior to using any HLA feature!");
    m_hlaSessionHost->HlaFrameMove();
}

// Creates the session host on first use, which is what opens the other two HLA calls. A later call
// keeps the same host and changes only its delegate.
void CNetClientImpl::HlaSetDelegate(IHlaDelegate_C* delegate) {
    if (m_hlaSessionHost == nullptr)
        m_hlaSessionHost = new CHlaSessionHost_C(this);
    m_hlaSessionHost->SetDelegate(delegate);
}

void CNetClientImpl::ShowError_NOCSLOCK(const RefCount<ErrorInfo>& errorInfo) {
    // A copy of its own keeps the record alive for the sink's call whatever the caller does meanwhile.
    RefCount<ErrorInfo> shared(errorInfo);
    CNetCoreImpl::ShowError_NOCSLOCK(shared);
}

// Formats printf style and passes the line to the server by RMI. The format and its arguments must
// match, wide strings included, since the compiler sees only variadic arguments here.
void CNetClientImpl::Log(int level, const wchar_t* format, ...) {
    CriticalSectionLock lock(GetCriticalSection());
    // Tested before the formatting, so a call costs little more than the lock while logging is
    // off.
    if (!IsLoggingOn())
        return;
    StringW text;
    va_list args;
    va_start(args, format);
    text.FormatV(format, args);
    va_end(args);
    // Until the server has assigned a host ID there is nobody to log as, so a line written before
    // that is dropped, not queued.
    if (m_enableLogToServer && m_localHostID != HostID_None)
        m_c2sProxy.NotifyLog(HostID_Server, g_CoreReliable, static_cast<LogLevel>(level), text);
}

// ---------------------------------------------------------------------------------------------------------
// Groups, peers and times.

void CNetClientImpl::GetGroupMembers(HostID groupHostID, HostIDArray& output) {
    CriticalSectionLock lock(GetCriticalSection());
    // Cleared first, so an unknown group gives an empty list and not what the caller's array held
    // before. The IDs can include the server and this client, as ProcessMemberJoin stores both as
    // members.
    output.SetCount(0);
    if (RefCount<CP2PGroup_C> group = FindP2PGroup(groupHostID))
        for (auto it = group->m_members.begin(); it != group->m_members.end(); ++it)
            output.Add(it->m_key);
}

void CNetClientImpl::GetJoinedP2PGroups(HostIDArray& output) {
    CriticalSectionLock lock(GetCriticalSection());
    output.SetCount(0);
    for (auto it = m_p2pGroups.begin(); it != m_p2pGroups.end(); ++it)
        output.Add(it->m_key);
}

// Estimates the server's clock from the offset kept for a peer. Offsets are local time minus
// server time, so they are subtracted: a local time of 10000 with an offset of 250 gives 9750. For
// an unknown peer the client's own offset is used, as in GetServerTimeMs.
int64_t CNetClientImpl::GetServerTimeViaPeerMs(HostID peerHostID) {
    CriticalSectionLock lock(GetCriticalSection());
    if (RefCount<CRemotePeer_C> peer = FindRemotePeer(peerHostID)) {
        peer->MarkInUse();
        return KitCurrentTimeMs() - peer->m_peerClockOffsetMs;
    }
    return KitCurrentTimeMs() - m_serverTimeDiffMs;
}

int64_t CNetClientImpl::GetServerTimeMs() {
    CriticalSectionLock lock(GetCriticalSection());
    return KitCurrentTimeMs() - m_serverTimeDiffMs;
}

// Averages the clock offsets of the group so that its members come to a similar server time. An
// unknown group gives the client's own estimate.
int64_t CNetClientImpl::GetP2PServerTimeMs(HostID groupHostID) {
    CriticalSectionLock lock(GetCriticalSection());
    RefCount<CP2PGroup_C> group = FindP2PGroup(groupHostID);
    if (!group)
        return GetServerTimeMs();
    // The client's own offset opens the average, so count is at least 1 and the division below
    // cannot be by zero. With an own offset of 100 and a group of the server and one peer at 300,
    // the result is now - (100 + 300) / 2 = now - 200.
    int64_t sum = m_serverTimeDiffMs;
    int64_t count = 1;
    for (auto it = group->m_members.begin(); it != group->m_members.end(); ++it) {
        // The server is the reference clock itself; as a member it adds nothing.
        if (it->m_key == HostID_Server)
            continue;
        if (it->m_key == m_localHostID) {
            sum += m_serverTimeDiffMs;
        } else if (RefCount<CRemotePeer_C> peer = FindRemotePeer(it->m_key)) {
            sum += peer->m_peerClockOffsetMs;
        } else {
            // A member without a peer record has no offset to offer; it must skip the count as
            // well, or it would pull the average towards zero.
            continue;
        }
        ++count;
    }
    return KitCurrentTimeMs() - sum / count;
}

AddrPort CNetClientImpl::GetPeerUdpLocalAddr(HostID peerHostID) {
    CriticalSectionLock lock(GetCriticalSection());
    RefCount<CRemotePeer_C> peer = FindRemotePeer(peerHostID);
    CUdpSocket_C* socket = peer ? peer->Get_ToPeerUdpSocket() : nullptr;
    return socket != nullptr ? socket->m_localAddr : AddrPort::NotSet;
}

// Returns true only if all three addresses are real endpoints. For a known peer the outputs are
// filled even when the result is false; for an unknown one they are left as the caller passed
// them.
bool CNetClientImpl::GetPeerUdpAddresses(HostID peerHostID, AddrPort& localAddr, AddrPort& sendAddr,
                                         AddrPort& recvAddr) {
    CriticalSectionLock lock(GetCriticalSection());
    RefCount<CRemotePeer_C> peer = FindRemotePeer(peerHostID);
    if (!peer)
        return false;
    CUdpSocket_C* socket = peer->Get_ToPeerUdpSocket();
    localAddr = socket != nullptr ? socket->m_localAddr : AddrPort::NotSet;
    sendAddr = peer->m_P2PSendAddr;
    recvAddr = peer->m_P2PRecvAddr;
    // Asking for the addresses counts as use of the peer, as the time and ping queries do.
    peer->MarkInUse();
    return localAddr.IsUnicastEndpoint() && sendAddr.IsUnicastEndpoint() && recvAddr.IsUnicastEndpoint();
}

// Gives up the peer's direct UDP path at the application's request and hands back the addresses it
// had. The result tells whether that path was usable before the call.
bool CNetClientImpl::InvalidatePeerUdp(HostID peerHostID, AddrPort& localAddr, AddrPort& sendAddr,
                                       AddrPort& recvAddr) {
    CriticalSectionLock lock(GetCriticalSection());
    // Must come before the close and the fallback, so that the caller gets the addresses as they
    // stood. The call takes the client lock a second time on this thread, so the lock has to be
    // recursive.
    bool usable = GetPeerUdpAddresses(peerHostID, localAddr, sendAddr, recvAddr);
    RefCount<CRemotePeer_C> peer = FindRemotePeer(peerHostID);
    CUdpSocket_C* socket = peer ? peer->Get_ToPeerUdpSocket() : nullptr;
    // A non-null socket implies that the peer was found. A second call finds the socket closed and
    // does not start another fallback.
    if (socket != nullptr && !socket->IsSocketClosed()) {
        socket->CloseSocketOnly();
        peer->FallbackP2PToRelay(true, ErrorCode_UserRequest);
    }
    return usable;
}

// Only leaves a request on the peer record; no socket is opened here. True means that the peer
// exists, not that its UDP path is back.
bool CNetClientImpl::RequestPeerUdpRestore(HostID peerHostID) {
    CriticalSectionLock lock(GetCriticalSection());
    RefCount<CRemotePeer_C> peer = FindRemotePeer(peerHostID);
    if (!peer)
        return false;
    peer->m_restoreUdpSocket = true;
    return true;
}

// The address comes from the live TCP socket, so it is NotSet before the connection has one and
// again after it closes.
AddrPort CNetClientImpl::GetServerAddr() {
    CriticalSectionLock lock(GetCriticalSection());
    CTcpLayer_C* tcp = Get_ToServerTcp();
    if (tcp == nullptr || tcp->GetSocket() == nullptr || tcp->IsSocketClosed())
        return AddrPort::NotSet;
    return tcp->GetSocket()->GetPeerName();
}

bool CNetClientImpl::GetPeerInfo(HostID peerHostID, CNetPeerInfo& info) {
    CriticalSectionLock lock(GetCriticalSection());
    RefCount<CRemotePeer_C> peer = FindRemotePeer(peerHostID);
    if (!peer)
        return false;
    peer->GetPeerInfo(info);
    return true;
}

bool CNetClientImpl::SetHostUserPointer(HostID hostID, void* pointer) {
    CriticalSectionLock lock(GetCriticalSection());
    if (hostID == HostID_Server) {
        m_serverUserPointer = pointer;
        return true;
    }
    // The test against HostID_None matters before the server has assigned an ID: m_localHostID may
    // then be None itself, and a pointer set for None would land on the client.
    if (hostID != HostID_None && hostID == m_localHostID) {
        m_selfUserPointer = pointer;
        return true;
    }
    RefCount<CRemotePeer_C> peer = FindRemotePeer(hostID);
    if (!peer)
        return false;
    peer->m_hostUserPointer = pointer;
    return true;
}

// ---------------------------------------------------------------------------------------------------------
// Figures.

void CNetClientImpl::GetStats(ClientStats& stats) {
    CriticalSectionLock lock(GetCriticalSection());
    int32_t direct = 0;
    for (auto it = m_remotePeers.begin(); it != m_remotePeers.end(); ++it)
        if (it->m_value && !it->m_value->m_relayed)
            ++direct;
    m_stats.m_directP2PCount = direct;
    stats = m_stats;
    // Counts the records in the map. A peer dropped by GarbageRemotePeer stays there for reuse, so
    // it is included until its record is removed.
    stats.m_remotePeerCount = static_cast<int32_t>(m_remotePeers.GetCount());
    stats.m_serverUdpEnabled = m_ToServerUdp_fallbackable && m_ToServerUdp_fallbackable->IsRealUdpEnabled();
}

// Takes the values under one lock, so fields that change under that lock agree with each other.
// GetServerConnectionState needs an info object, whose contents are not used here.
void CNetClientImpl::GetStatusSnapshot(ClientStatusSnapshot& snapshot) {
    CriticalSectionLock lock(GetCriticalSection());
    ServerConnectionInfo info;
    snapshot.m_noConnectionWorker = !m_worker;
    snapshot.m_networkerThreadExited = !m_manager || !m_manager->IsThreadRunning();
    snapshot.m_connectCallCount = m_connectCallCount.load();
    snapshot.m_disconnectCallCount = m_disconnectCallCount.load();
    snapshot.m_serverConnectionState = GetServerConnectionState(info);
    snapshot.m_finalUserWorkItemCount = static_cast<int32_t>(m_finalUserWorkItemList.GetCount());
    snapshot.m_lastTcpReceiveTime = m_lastServerTcpReceiveTime;
    snapshot.m_currentTime = KitCurrentTimeMs();
    snapshot.m_remotePeerCount = static_cast<int32_t>(m_remotePeers.GetCount());
    snapshot.m_networkerThreadId = m_manager ? m_manager->GetThreadId() : 0;
}

// Common body of the four ping getters. Kind 0 is the recent unreliable ping, 1 the recent
// reliable one, 2 the smoothed unreliable one, and other values give the smoothed reliable one.
// The remote may be the server, a peer or a group; an ID that is none of these gives -1 and
// ErrorCode_ValueMissing.
int32_t CNetClientImpl::GetPingMs(HostID remote, ErrorCode* error, int kind) {
    CriticalSectionLock lock(GetCriticalSection());
    // For the server or a peer, the error code tells whether a ping has been measured. The stored
    // number is returned either way, so a caller that needs a real measurement must look at the
    // code. A null error pointer is allowed.
    auto report = [error](bool measured) {
        if (error != nullptr)
            *error = measured ? ErrorCode_Ok : ErrorCode_ValueMissing;
    };
    if (remote == HostID_Server) {
        const bool unreliable = kind == 0 || kind == 2;
        report(unreliable ? m_serverTimeSynced : m_serverTcpPingMeasured.load(std::memory_order_relaxed));
        switch (kind) {
        case 0:
            return static_cast<int32_t>(m_serverUdpRecentPingMs);
        case 1:
            return static_cast<int32_t>(m_serverTcpRecentPingMs.load(std::memory_order_relaxed));
        case 2:
            return static_cast<int32_t>(m_serverUdpPingMs);
        default:
            return static_cast<int32_t>(m_serverTcpPingMs.load(std::memory_order_relaxed));
        }
    }
    if (RefCount<CRemotePeer_C> peer = FindRemotePeer(remote)) {
        const bool unreliable = kind == 0 || kind == 2;
        report(unreliable ? peer->m_unreliablePingMeasured : peer->m_reliablePingMeasured);
        peer->MarkInUse();
        switch (kind) {
        case 0:
            return peer->m_recentUnreliablePingMs;
        case 1:
            return peer->m_recentReliablePingMs;
        case 2:
            return peer->m_directPingMs;
        default:
            return peer->m_reliablePingMs;
        }
    }
    // Peers are looked up first, so the ID is tried as a group only when no peer record has it.
    RefCount<CP2PGroup_C> group = FindP2PGroup(remote);
    if (!group) {
        if (error != nullptr)
            *error = ErrorCode_ValueMissing;
        return -1;
    }
    int64_t sum = 0;
    int64_t count = 0;
    for (auto it = group->m_members.begin(); it != group->m_members.end(); ++it) {
        // Calls itself for each member with no error pointer. The client's own entry has no peer
        // record and comes back as -1, so it drops out. Members at 40, 60 and -1 give (40 + 60) /
        // 2 = 50.
        int32_t ping = GetPingMs(it->m_key, nullptr, kind);
        if (ping >= 0) {
            sum += ping;
            ++count;
        }
    }
    if (error != nullptr)
        *error = ErrorCode_Ok;
    // A known group without a single usable ping returns -1 while the error is still Ok, so group
    // callers must test the value too.
    return count > 0 ? static_cast<int32_t>(sum / count) : -1;
}

int32_t CNetClientImpl::GetUnreliablePingMs(HostID remote, ErrorCode* error) {
    return GetPingMs(remote, error, 0);
}

int32_t CNetClientImpl::GetReliablePingMs(HostID remote, ErrorCode* error) {
    return GetPingMs(remote, error, 1);
}

int32_t CNetClientImpl::GetSmoothedUnreliablePingMs(HostID remote, ErrorCode* error) {
    return GetPingMs(remote, error, 2);
}

int32_t CNetClientImpl::GetSmoothedReliablePingMs(HostID remote, ErrorCode* error) {
    return GetPingMs(remote, error, 3);
}

// Chance in percent that a packet is lost on at least one of two hops, taken as independent.
// Losses of 10 and 20 give 100 - 90 * 80 / 100 = 28. The division truncates the part that arrives,
// so a fraction rounds the loss up: 5 and 5 give 100 - 90 = 10, not 9.75.
int32_t CNetClientImpl::CombineLossPercent(int32_t relayLoss, int32_t serverLoss) {
    return 100 - (100 - relayLoss) * (100 - serverLoss) / 100;
}

// Chooses the loss figure by the path the traffic takes. For an unknown host percent is left
// untouched and ErrorCode_InvalidHostId is returned.
ErrorCode CNetClientImpl::GetUdpLossPercent(HostID remote, int32_t& percent) {
    CriticalSectionLock lock(GetCriticalSection());
    // Loss on the client's own path from the server. While real UDP is off the traffic runs over
    // TCP, so no datagram can be lost and the answer is 0.
    auto serverLoss = [this]() -> int32_t {
        CUdpSocket_C* socket = Get_ToServerUdpSocket();
        CFallbackableUdpLayer_C* layer = m_ToServerUdp_fallbackable.get();
        if (socket == nullptr || layer == nullptr || !layer->IsRealUdpEnabled() ||
            socket->GetDefragBoard() == nullptr)
            return 0;
        return socket->GetDefragBoard()->GetUnreliableLossPercent(layer->m_serverAddr);
    };
    if (remote == HostID_Server) {
        percent = serverLoss();
        return ErrorCode_Ok;
    }
    if (remote != HostID_None && remote == m_localHostID) {
        percent = 0;
        return ErrorCode_Ok;
    }
    RefCount<CRemotePeer_C> peer = FindRemotePeer(remote);
    if (!peer)
        return ErrorCode_InvalidHostId;
    CUdpSocket_C* socket = peer->Get_ToPeerUdpSocket();
    // A direct path is measured by the peer's own socket, for the address the peer sends from. A
    // relayed path crosses two hops, the peer's to the server and ours, so both losses are
    // combined. A direct peer with no socket or defrag board leaves only the loss stored for it.
    if (!peer->m_relayed && socket != nullptr && socket->GetDefragBoard() != nullptr)
        percent = socket->GetDefragBoard()->GetUnreliableLossPercent(peer->m_P2PRecvAddr);
    else if (peer->m_relayed)
        percent = CombineLossPercent(peer->m_peerServerUdpLoss, serverLoss());
    else
        percent = peer->m_peerServerUdpLoss;
    return ErrorCode_Ok;
}

bool CNetClientImpl::GetPeerReliableUdpStats(HostID peerHostID, ReliableUdpHostStats& stats) {
    CriticalSectionLock lock(GetCriticalSection());
    RefCount<CRemotePeer_C> peer = FindRemotePeer(peerHostID);
    if (!peer || peer->m_ToPeerReliableUdp.m_host == nullptr)
        return false;
    peer->m_ToPeerReliableUdp.m_host->GetStats(stats);
    return true;
}

// ---------------------------------------------------------------------------------------------------------
// Sockets and addresses.

bool CNetClientImpl::IsBehindNat(bool& behindNat) {
    if (GetServerConnectionState() != ConnectionState_Connected)
        return false;
    CUdpSocket_C* socket = Get_ToServerUdpSocket();
    AddrPort local = socket != nullptr ? socket->m_localAddr : AddrPort::NotSet;
    AddrPort seen = socket != nullptr ? socket->m_secondAddr : AddrPort::NotSet;
    behindNat = local != seen;
    return true;
}

AddrPort CNetClientImpl::GetAddressSeenByServer() {
    CriticalSectionLock lock(GetCriticalSection());
    CTcpLayer_C* tcp = Get_ToServerTcp();
    return tcp != nullptr ? tcp->m_reportedAddr : AddrPort::NotSet;
}

// Returns true only if both handles were found. The TCP handle is filled first and stays in info
// when the UDP part fails.
bool CNetClientImpl::GetSocketInfo(HostID remote, SocketInfo& info) {
    CriticalSectionLock lock(GetCriticalSection());
    info = SocketInfo();
    CTcpLayer_C* tcp = Get_ToServerTcp();
    if (tcp == nullptr || tcp->GetSocket() == nullptr)
        return false;
    info.m_tcpSocket = tcp->GetSocket()->GetSocketHandle();
    CUdpSocket_C* udp = nullptr;
    if (remote == HostID_Server) {
        udp = Get_ToServerUdpSocket();
    } else if (RefCount<CRemotePeer_C> peer = FindRemotePeer(remote)) {
        // A relayed peer's traffic goes through the server, so the socket that carries it is the
        // one to the server.
        udp = peer->m_relayed ? Get_ToServerUdpSocket() : peer->Get_ToPeerUdpSocket();
    }
    if (udp == nullptr || udp->GetSocket() == nullptr)
        return false;
    info.m_udpSocket = udp->GetSocket()->GetSocketHandle();
    return true;
}

AddrPort CNetClientImpl::GetLocalTcpAddr() {
    CriticalSectionLock lock(GetCriticalSection());
    return GetTcpLocalAddr();
}

AddrPort CNetClientImpl::GetLocalUdpAddr() {
    CriticalSectionLock lock(GetCriticalSection());
    CUdpSocket_C* socket = Get_ToServerUdpSocket();
    return socket != nullptr ? socket->m_localAddr : AddrPort::NotSet;
}

void CNetClientImpl::GetStatusBytes(uint8_t bytes[3]) {
    bytes[0] = m_statusBytes[0];
    bytes[1] = m_statusBytes[1];
    bytes[2] = m_statusBytes[2];
}

// Sets a flag on the peer record and does not switch the path itself. The server is refused like
// an unknown host, as there is no relay on the way to it.
ErrorCode CNetClientImpl::SetPeerForceRelay(HostID peerHostID, bool forceRelay) {
    CriticalSectionLock lock(GetCriticalSection());
    RefCount<CRemotePeer_C> peer =
        peerHostID != HostID_Server ? FindRemotePeer(peerHostID) : RefCount<CRemotePeer_C>();
    if (!peer)
        return ErrorCode_InvalidHostId;
    peer->m_forceRelay = forceRelay;
    return ErrorCode_Ok;
}

// ---------------------------------------------------------------------------------------------------------
// Settings and simulations.

void CNetClientImpl::SetIntervalDivisor(int64_t divisor) {
    if (divisor < 1)
        throw Exception(L"Invalid parameter!");
    m_intervalDivisor.store(divisor, std::memory_order_relaxed);
}

// Applies to the sockets that exist at the time of the call. The percentage is not remembered
// here, so it has to be set again after new sockets are made.
void CNetClientImpl::SetUdpLossSimulationPercent(int32_t percent) {
    CriticalSectionLock lock(GetCriticalSection());
    if (CUdpSocket_C* socket = Get_ToServerUdpSocket())
        socket->SetSendDropPercent(percent);
    for (auto it = m_remotePeers.begin(); it != m_remotePeers.end(); ++it)
        if (it->m_value)
            if (CUdpSocket_C* socket = it->m_value->Get_ToPeerUdpSocket())
                socket->SetSendDropPercent(percent);
}

// Provokes path failures for testing, and only while connected. Kind 1 moves the peers to the
// relay, 2 gives up the server UDP path, and 3 closes the UDP sockets; other values do nothing.
void CNetClientImpl::SimulateNetworkFailure(int32_t kind) {
    CriticalSectionLock lock(GetCriticalSection());
    if (GetServerConnectionState() != ConnectionState_Connected)
        return;
    switch (kind) {
    case 1:
        for (auto it = m_remotePeers.begin(); it != m_remotePeers.end(); ++it)
            if (it->m_value && !it->m_value->m_garbaged)
                it->m_value->FallbackP2PToRelay(true, ErrorCode_UserRequest);
        break;
    case 2:
        FallbackServerUdpToTcp(ErrorCode_UserRequest);
        break;
    case 3:
        // Unlike the first two kinds, this announces no fallback. The loss has to be noticed from
        // the silence that follows, for the server path by CheckServerUdpFallback.
        if (CUdpSocket_C* socket = Get_ToServerUdpSocket())
            socket->CloseSocketOnly();
        for (auto it = m_remotePeers.begin(); it != m_remotePeers.end(); ++it)
            if (it->m_value)
                if (CUdpSocket_C* socket = it->m_value->Get_ToPeerUdpSocket())
                    socket->CloseSocketOnly();
        break;
    default:
        break;
    }
}

} // namespace Netkit
