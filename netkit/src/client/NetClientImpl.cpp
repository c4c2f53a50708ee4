/*
 * Starts and ends a client's connection to its server and queues what the application is to hear
 * about it. Connect checks the parameters, resets the state of the last connection, builds the
 * transports and finally the worker, whose state then drives the connection. Disconnect asks that
 * worker to finish, waits for it and clears what the connection left behind. Events pass through
 * EnqueLocalEvent into one list under the client lock and wait there for FrameMove. One flag,
 * m_connectionEndEventPosted, keeps an attempt from reporting its end twice.
 */
#include "client/NetClientImpl.h"

#include <cstdarg>
#include <cwchar>
#include <limits>
#include <unistd.h>

#include "client/FallbackableUdpLayer_C.h"
#include "client/HlaSessionHost.h"
#include "client/LockedFinalUserWorkItem.h"
#include "client/MessageType.h"
#include "client/NetClientManager.h"
#include "client/P2PConnectionTrialContext.h"
#include "client/RemotePeer_C.h"
#include "netkit/Exception.h"
#include "netkit/FastHeap.h"
#include "netkit/HostNamePort.h"
#include "netkit/KitAssert.h"
#include "netkit/SendContext.h"
#include "transport/Clock.h"
#include "transport/Console.h"
#include "transport/DefaultStringEncoder.h"
#include "transport/GlobalTimerThread.h"
#include "transport/LocalIPPreserve.h"
#include "netkit/NetConfig.h"
#include "transport/SendFragRefs.h"
#include "transport/SmallStackAllocMessage.h"
#include "transport/TcpLayer_C.h"
#include "transport/UdpSocket_C.h"

namespace Netkit {

namespace {

const wchar_t* const AlreadyAsyncText =
    L"Already async callback may occur! server start or client connection should have not been done before "
    L"here!";

// Gives the first due time of the server UDP tick. Zero is already past for a running clock, so
// the tick is due at once; the largest int64 is never reached, so the tick stays off.
int64_t ServerUdpTickStart() {
    return CNetConfig::PeriodicMessageOnAtConnect ? 0 : std::numeric_limits<int64_t>::max();
}

} // namespace

// The object is a plain allocation without a reference count, so it belongs to the caller.
CNetClient* CNetClient::Create() {
    CNetClientImpl* client = new CNetClientImpl();
    return client;
}

// Leaves the client unconnected: there is no worker and no transport until Connect makes them.
CNetClientImpl::CNetClientImpl()
    : m_requestPingAlarm(60000), m_lastUdpSendStepTime(0), m_selfEncryptCount(0), m_selfDecryptCount(0),
      m_unsafeHeap(nullptr), m_connectionEndEventPosted(false), m_serverTimeRequestCount(0),
      m_serverTimeDiffMs(0), m_serverUdpRecentPingMs(0), m_serverUdpPingMs(0), m_serverTcpRecentPingMs(0),
      m_serverTcpPingMs(0), m_serverTimeSynced(false), m_serverTcpPingMeasured(false),
      m_udpSendCountSinceReport(0), m_lastUdpCountReportTime(0), m_disconnectCallCount(0),
      m_connectCallCount(0), m_lastServerTimeRequest(0), m_lastReportedPeerPingTime(0),
      m_P2PConnectionTrialEndTime(CNetConfig::P2PHolepunchIntervalMs * CNetConfig::P2PHolepunchMaxTurnCount),
      m_P2PHolepunchInterval(CNetConfig::P2PHolepunchIntervalMs),
      m_kitVersion(static_cast<uint32_t>(CNetConfig::InternalVersion)), m_connectFlag(false),
      m_serverInstanceGuid(), m_toServerEncryptCount(0), m_toServerDecryptCount(0),
      m_serverUdpSocketFailed(false), m_serverAsSendDest(this), m_serverUserPointer(nullptr),
      m_localHostID(HostID_None), m_eventSink(nullptr), m_lastFrameMoveTime(0),
      m_secondAlarm(CNetConfig::NetworkerTaskIntervalMs), m_enableLogToServer(false), m_intervalDivisor(1),
      m_sendQueueCheckTime(0), m_sendQueueOverLimitStart(0),
      m_udpSendStepIntervalMs(CNetConfig::ShortWorkIntervalMs),
      m_reliableUdpStepIntervalMs(CNetConfig::ShortWorkIntervalMs),
      m_sendStepIntervalMs(CNetConfig::SendAlarmIntervalMs), m_selfUserPointer(nullptr),
      m_applicationValue(0), m_hlaSessionHost(nullptr), m_sendStepAlarm(CNetConfig::SendAlarmIntervalMs),
      m_sendRequested(false), m_nextServerUdpTickTime(0),
      m_lastServerTcpReceiveTime(0), m_statusBytes{0, 0, 0}, m_backlogFlag(false), m_backlogSince(0),
      m_backlogCheckTime(0), m_reactor(nullptr), m_sendThrottleStartTime(0), m_nestedDispatchDepth(0) {
    m_manager = CNetClientManager::GetSharedPtr();
    m_lastUdpCountReportTime = KitCurrentTimeMs() + CNetConfig::PeriodicServerReportIntervalMs;
    // When a constructor throws, the destructor of the same object does not run, so the handler
    // below has to undo the attachments and free the heap itself.
    try {
        AttachProxy(&m_c2cProxy);
        AttachProxy(&m_c2sProxy);
        AttachStub(&m_s2cStub);
        AttachStub(&m_c2cStub);
        m_c2cProxy.m_ownedByKit = true;
        m_c2sProxy.m_ownedByKit = true;
        m_s2cStub.m_ownedByKit = true;
        m_c2cStub.m_ownedByKit = true;
        // The stubs start with a null owner and reach the client's state only through this
        // pointer.
        m_s2cStub.m_owner = this;
        m_c2cStub.m_owner = this;

        CFastHeapSettings settings;
        settings.m_accessMode = 0;
        // The heap is given the same lock that guards the rest of the client's state.
        settings.m_pOwnerLock = &GetCriticalSection();
        m_unsafeHeap = CFastHeap::New(2048, settings);
        m_defraggingPacketPool = DefraggingPacket::CPool::GetSharedPtr();
    } catch (...) {
        CleanupEveryProxyAndStub();
        // The pointer was initialised to null, so this is harmless when the failure came before
        // the heap was made.
        delete m_unsafeHeap;
        throw;
    }
}

// Disconnect does the waiting and most of the clearing, and must run before the client lock is
// taken, because the worker needs that lock to finish. The releases that follow matter most when
// Disconnect threw; after a normal run most of the containers are already empty. The worker
// outlives Disconnect's cleanup and is unregistered here.
CNetClientImpl::~CNetClientImpl() noexcept {
    try {
        Disconnect();
    } catch (...) {
        // A lock failure here leaves nothing better to do than tear down what is left.
    }
    CleanupEveryProxyAndStub();
    delete m_hlaSessionHost;
    m_hlaSessionHost = nullptr;
    {
        CriticalSectionLock lock(GetCriticalSection());
        RemoveAllRemotePeers();
        m_p2pGroups.RemoveAll();
        m_ToServerUdp_fallbackable.Reset();
        m_finalUserWorkItemList.RemoveAll();
        m_postponedFinalUserWorkItemList.RemoveAll();
        m_socketsToCollect.RemoveAll();
        m_pendingMessageList.RemoveAll();
        m_receivedMessageList.RemoveAll();
        for (auto it = m_udpSocketsByPort.begin(); it != m_udpSocketsByPort.end(); ++it)
            if (m_manager)
                m_manager->GarbageSocket(it->m_value.m_socket);
        m_udpSocketsByPort.RemoveAll();
        if (m_toServerUdpSocket && m_manager)
            m_manager->GarbageSocket(m_toServerUdpSocket);
        m_toServerUdpSocket.Reset();
        m_ToServerTcp.Reset();
        // No worker step may reach this client once its members start to go.
        if (m_worker) {
            m_worker->SetState(CNetClientWorker::State_Disconnected);
            if (m_manager)
                m_manager->Unregister(m_worker.get());
            m_worker.Reset();
        }
    }
    // The heap goes after the lists and transports above, since what they held may have been
    // allocated from it.
    delete m_unsafeHeap;
    m_unsafeHeap = nullptr;
}

CriticalSection& CNetClientImpl::GetCriticalSection() {
    return CNetClientManager::GetCriticalSection();
}

void* CNetClientImpl::GetHostUserPointer(HostID hostID) {
    CriticalSectionLock lock(GetCriticalSection());
    if (hostID == HostID_Server)
        return m_serverUserPointer;
    // An unconnected client has HostID_None as its own id. Without the first test, a query for
    // HostID_None would then return the client's own pointer instead of going on to the peer
    // lookup.
    if (hostID != HostID_None && hostID == m_localHostID)
        return m_selfUserPointer;
    RefCount<CRemotePeer_C> peer = FindRemotePeer(hostID);
    return peer ? peer->m_hostUserPointer : nullptr;
}

// True from the end of a successful Connect until the worker is released, so also while the
// connection is still being made or is shutting down.
bool CNetClientImpl::IsConnectionObjectAlive() {
    CriticalSectionLock lock(GetCriticalSection());
    return static_cast<bool>(m_worker);
}

// ---------------------------------------------------------------------------------------------------------
// Connect and disconnect.

bool CNetClientImpl::Connect(const CNetConnectionParam& param) {
    RefCount<ErrorInfo> dropped;
    return Connect(param, dropped);
}

// Begins an attempt and returns without waiting for the server; the outcome comes later as an
// event. The connect lock is taken before the client lock, here as in Disconnect, and taking them
// the other way round could deadlock. Every check that can refuse the call comes before the new
// transports and worker are made, so a refused call leaves no half-built connection.
bool CNetClientImpl::Connect(const CNetConnectionParam& param, RefCount<ErrorInfo>&) {
    CriticalSectionLock connectLock(m_connectDisconnectLock);
    m_connectCallCount.fetch_add(1);
    StringW serverName = param.m_serverAddress;
    // Blanks around the name are dropped, and a name with nothing left means this machine: "  "
    // ends up as "localhost".
    serverName.TrimRight();
    serverName.TrimLeft();
    if (serverName.IsEmpty())
        serverName = L"localhost";
    // Looked up before the lock that every client shares: a slow name server holds up this caller only,
    // never the networker thread or the other connections.
    const AddrPort serverAddr = AddrPort::FromResolvedName(
        HostNamePort(StringW2A(serverName.GetString()).GetString(), param.m_serverPort));
    // So is this machine's own address, once per process: the networker reads it under that lock when the
    // bound socket names no address of its own.
    CLocalIPPreserve::Preserve();
    CriticalSectionLock lock(GetCriticalSection());

    // Two separate tests follow: the reported state can be Disconnected while the old worker
    // object still exists, and a new worker must not replace it then.
    ConnectionState state = GetServerConnectionState();
    if (state != ConnectionState_Disconnected)
        throw Exception(L"Wrong state(%ls)! Disconnect() or GetServerConnectionState() may be required.",
                        ToString(state));
    if (m_worker) {
        // The old worker is disconnected but not yet released by the manager.
        char directory[1024] = {0};
        // The buffer starts zeroed and its last byte is never offered to getcwd. If the call
        // fails, for instance because the path is too long, the contents are unspecified, so the
        // text is made empty. The message shows this directory after "Process=".
        if (getcwd(directory, sizeof(directory) - 1) == nullptr)
            directory[0] = 0;
        StringW text;
        text.Format(L"Unstability in Connect #3! Process=%ls", StringA2W(directory).GetString());
        TraceToConsole(text.GetString());
        throw Exception(L"%ls", text.GetString());
    }

    // The comparisons below need a real string. They look at the address as the caller gave it, so
    // an empty one passes and keeps its meaning of localhost.
    const wchar_t* given = param.m_serverAddress.GetString();
    if (given == nullptr)
        given = L"";
    if (std::wcscmp(given, L"0.0.0.0") == 0 || param.m_serverPort == 0 || param.m_serverPort == 65535 ||
        std::wcscmp(given, L"255.255.255.255") == 0)
        throw Exception(L"%ls", TypeToString(ErrorCode_UnknownAddress));

    m_unusedUdpPortPool.RemoveAll();
    m_usedUdpPortPool.RemoveAll();
    // Only the keys of the pool matter; the stored value is a filler. An entry below 1 or a
    // repeated port refuses the whole call: with 5000, 5001, 5000 the third entry throws. Both
    // pools are emptied first, so a later attempt does not trip over the ports of a refused one.
    for (int64_t i = 0; i < param.m_localUdpPortPool.GetCount(); ++i) {
        int entry = param.m_localUdpPortPool[i];
        uint16_t key = static_cast<uint16_t>(entry & 0xFFFF);
        if (entry < 1 || m_unusedUdpPortPool.ContainsKey(key))
            throw Exception(L"%ls", TypeToString(ErrorCode_PortRangeInvalid));
        m_unusedUdpPortPool.SetAt(key, 0);
    }

    // A value below 1 selects the kit's default. This comes before the send alarm is set, which
    // takes its interval from the field.
    m_sendStepIntervalMs =
        param.m_sendStepIntervalMs >= 1 ? param.m_sendStepIntervalMs : CNetConfig::SendAlarmIntervalMs;
    m_connectFlag = false;
    m_settings.SetDefaults();

    int64_t now = KitCurrentTimeMs();
    m_secondAlarm.SetInterval(CNetConfig::NetworkerTaskIntervalMs);
    m_secondAlarm.Reset(now);
    m_sendStepAlarm.SetInterval(m_sendStepIntervalMs);
    m_sendStepAlarm.Reset(now);
    // Three tenths of the default time-out, divided first: 30000 ms gives 9000 ms. SetDefaults has
    // to come earlier, or the interval would be derived from the previous connection's settings.
    m_requestPingAlarm.SetInterval((m_settings.m_defaultTimeoutTimeMs / 10) * 3);
    m_requestPingAlarm.Reset(now);

    // Events of an earlier connection that were never delivered are dropped, so that they cannot
    // be taken for news of this one.
    m_finalUserWorkItemList.RemoveAll();
    m_postponedFinalUserWorkItemList.RemoveAll();

    m_lastServerTcpReceiveTime = now;
    m_P2PConnectionTrialEndTime = CNetConfig::P2PHolepunchIntervalMs * CNetConfig::P2PHolepunchMaxTurnCount;
    m_P2PHolepunchInterval = CNetConfig::P2PHolepunchIntervalMs;
    m_stats = ClientStats();
    m_lastFrameMoveTime = now;
    m_selfEncryptCount = m_selfDecryptCount = 0;
    m_toServerEncryptCount = m_toServerDecryptCount = 0;
    m_lastServerTimeRequest = 0;
    m_serverTimeRequestCount = 0;
    m_serverTimeDiffMs = 0;
    m_serverUdpRecentPingMs = m_serverUdpPingMs = 0;
    m_serverTcpRecentPingMs.store(0, std::memory_order_relaxed);
    m_serverTcpPingMs.store(0, std::memory_order_relaxed);
    m_serverTcpPingMeasured.store(false, std::memory_order_relaxed);
    m_serverTimeSynced = false;
    m_backlogCheckTime = now + CNetConfig::PendingReceiveCheckIntervalMs;
    // Until the server assigns an id, an ending is reported as a failed connect; see
    // EnqueDisconnectEvent.
    m_localHostID = HostID_None;
    m_nextServerUdpTickTime = ServerUdpTickStart();

    m_udpSendStepIntervalMs =
        param.m_slowUdpTimers ? CNetConfig::ShortWorkIntervalAltMs : CNetConfig::ShortWorkIntervalMs;
    m_reliableUdpStepIntervalMs = param.m_slowUdpTimers ? 30 : CNetConfig::ShortWorkIntervalMs;

    NETKIT_ASSERT("NetClientImpl", m_unsafeHeap != nullptr);

    RefCount<IHasAsyncIo> tcp(new CTcpLayer_C(static_cast<ITcpLayerOwner_C*>(this)));
    m_ToServerTcp = tcp;
    // Allows this attempt its one end event.
    m_connectionEndEventPosted = false;

    m_connectionParam = param;
    m_plainPacketMode = param.m_plainPacketMode;
    // This must follow the copy of the parameters, which would otherwise put the untrimmed or
    // empty name back.
    m_connectionParam.m_serverAddress = serverName;
    m_resolvedServerAddr = serverAddr;

    m_ToServerUdp_fallbackable = RefCount<CFallbackableUdpLayer_C>(new CFallbackableUdpLayer_C(this));
    // The worker comes last because its presence marks the connection as alive. If one of the
    // allocations above throws, no worker is left behind to run on incomplete transports.
    m_worker = RefCount<CNetClientWorker>(new CNetClientWorker(this));
    return true;
}

void CNetClientImpl::Disconnect() {
    Disconnect(DisconnectArgs());
}

// Blocks until the worker is disconnected and the sockets set aside are collected; the loop has no
// time limit of its own. Round 0 makes the request, round 1 looks again at once, and later rounds
// first sleep 10 ms. The client lock is released at the end of each round so that the networker
// can work, so a caller must not hold it.
void CNetClientImpl::Disconnect(const DisconnectArgs& args) {
    CriticalSectionLock connectLock(m_connectDisconnectLock);
    m_disconnectCallCount.fetch_add(1);
    {
        CriticalSectionLock lock(GetCriticalSection());
        if (IsLoggingOn())
            Log(0, L"Client %d : User call CNetClient.Disconnect.", static_cast<int>(m_localHostID));
    }
    for (int round = 0;; ++round) {
        if (round >= 2)
            Sleep(10);
        CriticalSectionLock lock(GetCriticalSection());
        // With no networker thread running, nobody else would advance the worker, so this thread
        // does a step itself; otherwise the loop could wait forever.
        if (m_manager && !m_manager->IsThreadRunning())
            m_manager->Heartbeat(0);
        if (!m_worker) {
            CleanupEvenUnstableSituation(true);
            return;
        }
        uint32_t state = m_worker->GetState();
        // A disconnected worker is not enough: sockets still waiting for collection keep the loop
        // going.
        if (state == CNetClientWorker::State_Disconnected && m_socketsToCollect.IsEmpty()) {
            CleanupEvenUnstableSituation(true);
            return;
        }
        // The request is made once. Repeating it would restart the graceful period in every round,
        // and its time-out might never be reached.
        if (round != 0)
            continue;
        // An established connection tells the server and lets the worker close within the given
        // time. An attempt still in progress goes straight to Disconnecting. A worker already past
        // Connected needs no request, only the wait.
        if (state == CNetClientWorker::State_Connected) {
            m_worker->m_gracefulDisconnectRequested = true;
            m_worker->m_gracefulDisconnectStartTime = KitCurrentTimeMs();
            m_worker->m_gracefulDisconnectTimeoutMs = args.m_gracefulDisconnectTimeoutMs;
            m_c2sProxy.RequestGracefulDisconnect(HostID_Server, g_CoreReliable, args.m_comment);
        } else if (state < CNetClientWorker::State_Connected) {
            m_worker->SetState(CNetClientWorker::State_Disconnecting);
        }
    }
}

// Returns the client to its unconnected values, except that m_worker is left alone. The event sink
// and the application's pointers for the server and for the client itself also survive. The lock
// is taken again although callers may hold it already, so it has to be recursive.
void CNetClientImpl::CleanupEvenUnstableSituation(bool clear) {
    CriticalSectionLock lock(GetCriticalSection());
    // Peers normally went in the worker's first disconnecting step; whatever is left goes now.
    RemoveAllRemotePeers();
    m_ToServerUdp_fallbackable.Reset();
    if (m_ToServerTcp) {
        // The manager gets its reference before the client drops its own below; in the other order
        // there would be nothing left to hand over.
        if (m_manager)
            m_manager->GarbageSocket(m_ToServerTcp);
        if (IsLoggingOn())
            Log(3, L"CleanupEvenUnstableSituation, CloseSocketOnly called.");
    }
    if (m_toServerUdpSocket && m_manager)
        m_manager->GarbageSocket(m_toServerUdpSocket);
    m_ToServerTcp.Reset();
    m_toServerUdpSocket.Reset();
    for (auto it = m_udpSocketsByPort.begin(); it != m_udpSocketsByPort.end(); ++it) {
        RefCount<IHasAsyncIo>& socket = it->m_value.m_socket;
        // The map holds the general socket type, and only UDP sockets have this close call. Each
        // one is closed before it joins the collection list, which is then drained to the manager
        // together with sockets put there earlier.
        if (CUdpSocket_C* udp = dynamic_cast<CUdpSocket_C*>(socket.get()))
            udp->CloseSocketOnly();
        m_socketsToCollect.AddTail(socket);
    }
    m_udpSocketsByPort.RemoveAll();
    while (!m_socketsToCollect.IsEmpty()) {
        RefCount<IHasAsyncIo> socket = m_socketsToCollect.RemoveHead();
        if (m_manager)
            m_manager->GarbageSocket(socket);
    }
    // Without clear, events already queued, such as the one that reports the end of the
    // connection, stay for FrameMove. The postponed list is emptied in both cases.
    if (clear)
        m_finalUserWorkItemList.RemoveAll();

    m_selfSessionKey.Clear();
    m_selfEncryptCount = m_selfDecryptCount = 0;

    m_connectionEndEventPosted = false;
    m_serverTimeSynced = false;
    m_lastServerTimeRequest = 0;
    m_serverTimeRequestCount = 0;
    m_serverTimeDiffMs = 0;
    m_serverUdpRecentPingMs = 0;
    m_serverUdpPingMs = 0;
    m_serverTcpRecentPingMs.store(0, std::memory_order_relaxed);
    m_serverTcpPingMs.store(0, std::memory_order_relaxed);
    m_serverTcpPingMeasured.store(false, std::memory_order_relaxed);

    m_p2pGroups.RemoveAll();
    m_P2PConnectionTrialEndTime = CNetConfig::P2PHolepunchIntervalMs * CNetConfig::P2PHolepunchMaxTurnCount;
    m_P2PHolepunchInterval = CNetConfig::P2PHolepunchIntervalMs;

    // The counters of the ended connection are lost here, so the application has to read them
    // before it disconnects.
    m_stats = ClientStats();
    m_kitVersion = static_cast<uint32_t>(CNetConfig::InternalVersion);
    m_settings.SetDefaults();
    m_serverInstanceGuid = Guid();

    m_receivedMessageList.RemoveAll();
    m_toServerEncryptCount = m_toServerDecryptCount = 0;
    m_serverUdpSocketFailed = false;
    m_pendingMessageList.RemoveAll();

    m_remotePeers.RemoveAll();
    m_recycledRemotePeers.RemoveAll();
    m_localHostID = HostID_None;
    m_connectionParam = CNetConnectionParam();
    m_resolvedServerAddr = AddrPort::NotSet;

    m_postponedFinalUserWorkItemList.RemoveAll();
    m_lastFrameMoveTime = 0;

    // Fresh alarms go back to the kit's intervals; an interval chosen through the connection
    // parameters lasts for one connection only.
    m_secondAlarm = CIntervalAlarm(CNetConfig::NetworkerTaskIntervalMs);
    m_sendStepAlarm = CIntervalAlarm(CNetConfig::SendAlarmIntervalMs);
    // The divisor, like the application value below, was set by the application and does not carry
    // over: it has to be set again for the next connection.
    m_intervalDivisor.store(1, std::memory_order_relaxed);
    m_nextServerUdpTickTime = ServerUdpTickStart();

    m_lastServerTcpReceiveTime = 0;
    m_statusBytes[0] = m_statusBytes[1] = m_statusBytes[2] = 0;
    m_applicationValue.store(0, std::memory_order_relaxed);
    m_lastUdpSendStepTime = 0;
    m_sendQueueCheckTime = 0;
    m_sendQueueOverLimitStart = 0;

    m_unusedUdpPortPool.RemoveAll();
    m_usedUdpPortPool.RemoveAll();
    m_requestPingAlarm.Reset(KitCurrentTimeMs());
    m_lastReportedPeerPingTime = 0;
    m_udpSendCountSinceReport = 0;
    m_lastUdpCountReportTime = 0;
}

// Reports the end of the connection once; later calls for the same attempt do nothing, so the
// first reason given is the one the application sees.
void CNetClientImpl::EnqueDisconnectEvent(ErrorCode errorType, ErrorCode detailType, const StringW& comment) {
    CriticalSectionLock lock(GetCriticalSection());
    if (m_connectionEndEventPosted)
        return;
    // Without a host id the application never heard of a success, so the same cause becomes a
    // connect failure instead of a disconnect. The detail code and the comment are not passed on
    // then. The called method raises the flag itself.
    if (m_localHostID == HostID_None) {
        EnqueConnectFailEvent(errorType, 0, ByteArrayPtr());
        return;
    }
    LocalEvent event;
    event.m_type = LocalEventType_ServerDisconnected;
    event.m_errorInfo = ErrorInfo::From(errorType, detailType, HostID_Server, comment);
    event.m_remoteHostID = HostID_Server;
    EnqueLocalEvent(event);
    m_connectionEndEventPosted = true;
}

void CNetClientImpl::EnqueConnectFailEvent(ErrorCode errorType, int32_t socketError,
                                           const ByteArrayPtr& replyBytes) {
    CriticalSectionLock lock(GetCriticalSection());
    if (m_connectionEndEventPosted)
        return;
    LocalEvent event;
    event.m_type = LocalEventType_ConnectFailure;
    event.m_errorInfo = ErrorInfo::From(errorType, HostID_Server);
    event.m_remoteHostID = HostID_Server;
    // The address is the one Connect looked up, so reporting a failure needs no name lookup under
    // the lock.
    event.m_remoteAddr = m_resolvedServerAddr;
    event.m_socketErrorCode = socketError;
    event.m_userData = replyBytes;
    EnqueLocalEvent(event);
    m_connectionEndEventPosted = true;
}

// Posts the plain failure, then adds the comment of the given record to it. Only the comment is
// taken; the error code is the one passed separately, and a null record simply adds nothing.
void CNetClientImpl::EnqueConnectFailEvent(ErrorCode errorType, const RefCount<ErrorInfo>& errorInfo) {
    CriticalSectionLock lock(GetCriticalSection());
    if (m_connectionEndEventPosted)
        return;
    EnqueConnectFailEvent(errorType, 0, ByteArrayPtr());
    // The record's comment travels with the event.
    if (errorInfo && !m_finalUserWorkItemList.IsEmpty()) {
        // The lock has been held since before the post, so the tail is still the event just added.
        // Its error record was made for that event alone, so changing it affects no other.
        LocalEvent& posted = m_finalUserWorkItemList.GetAt(m_finalUserWorkItemList.GetTailPosition()).m_event;
        posted.m_errorInfo->m_comment = errorInfo->m_comment;
    }
}

// ---------------------------------------------------------------------------------------------------------
// Events and FrameMove.

void CNetClientImpl::EnqueLocalEvent(const LocalEvent& event) {
    CriticalSectionLock lock(GetCriticalSection());
    PostUserWorkItem(CFinalUserWorkItem(event));
}

// Items should enter the list through here: one added without the flag could stay unnoticed,
// because FrameMove looks at the flag before it takes the lock.
void CNetClientImpl::PostUserWorkItem(const CFinalUserWorkItem& item) {
    m_finalUserWorkItemList.AddTail(item);
    // Raised after the item is in place; with release order, a thread that reads the flag with
    // acquire also sees the writes made before it.
    m_userWorkPosted.store(true, std::memory_order_release);
}

// Needs no lock from the caller, as the post takes it. A null record still produces an event, with
// host id 0 and no error details.
void CNetClientImpl::ReportError(const RefCount<ErrorInfo>& errorInfo) {
    LocalEvent event;
    event.m_type = LocalEventType_Error;
    event.m_errorInfo = errorInfo;
    if (errorInfo) {
        event.m_remoteHostID = errorInfo->m_remote;
        event.m_remoteAddr = errorInfo->m_remoteAddr;
    }
    EnqueLocalEvent(event);
}

void CNetClientImpl::ReportWarning(const RefCount<ErrorInfo>& errorInfo) {
    LocalEvent event;
    event.m_type = LocalEventType_Warning;
    event.m_errorInfo = errorInfo;
    if (errorInfo) {
        event.m_remoteHostID = errorInfo->m_remote;
        event.m_remoteAddr = errorInfo->m_remoteAddr;
    }
    EnqueLocalEvent(event);
}

// The reason travels as the error code of the event's record, which also names the peer.
void CNetClientImpl::PostRelayedEvent(HostID peerHostID, ErrorCode reason) {
    LocalEvent event;
    event.m_type = LocalEventType_P2PRelayed;
    event.m_errorInfo = ErrorInfo::From(reason, peerHostID);
    event.m_remoteHostID = peerHostID;
    EnqueLocalEvent(event);
}

// Copies the text out of the exception, so the event does not depend on the exception object,
// which is gone once its handler ends.
void CNetClientImpl::EnqueException(const Exception& exception, HostID remote) {
    LocalEvent event;
    event.m_type = LocalEventType_Exception;
    event.m_errorInfo = ErrorInfo::From(ErrorCode_UserCallbackException, remote, StringA2W(exception.what()));
    event.m_remoteHostID = remote;
    EnqueLocalEvent(event);
}

// Can queue two events: the end of the connection, limited to one per attempt, and then the
// exception, which that limit does not cover. During the handshake there is no host id yet, so the
// first arrives as a connect failure with the encryption code. Moving the worker to Disconnecting
// comes last and is skipped when there is none.
void CNetClientImpl::FailSessionKey(CNetClientWorker* worker) {
    EnqueDisconnectEvent(ErrorCode_EncryptionFailed, ErrorCode_TcpConnectFailure, StringW());
    // The sink hears the exception in the next FrameMove, on its own thread.
    if (m_eventSink != nullptr) {
        LocalEvent event;
        event.m_type = LocalEventType_Exception;
        event.m_errorInfo = ErrorInfo::From(ErrorCode_EncryptionFailed, HostID_Server,
                                            StringW(L"Failed to create SessionKey"));
        event.m_remoteHostID = HostID_Server;
        EnqueLocalEvent(event);
    }
    if (worker != nullptr)
        worker->SetState(CNetClientWorker::State_Disconnecting);
}
} // namespace Netkit
