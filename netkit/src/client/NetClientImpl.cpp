#include "NetClientImpl.h"

#include <cstdarg>
#include <cwchar>
#include <limits>
#include <unistd.h>

#include "Clock.h"
#include "Console.h"
#include "DefaultStringEncoder.h"
#include "Exception.h"
#include "FallbackableUdpLayer_C.h"
#include "FastHeap.h"
#include "GlobalTimerThread.h"
#include "HlaSessionHost.h"
#include "HostNamePort.h"
#include "KitAssert.h"
#include "LockedFinalUserWorkItem.h"
#include "MessageType.h"
#include "NetClientManager.h"
#include "NetConfig.h"
#include "SendContext.h"
#include "SendFragRefs.h"
#include "SmallStackAllocMessage.h"
#include "TcpLayer_C.h"
#include "UdpSocket_C.h"

namespace Netkit {

namespace {

const wchar_t* const AlreadyAsyncText =
    L"Already async callback may occur! server start or client connection should have not been done before "
    L"here!";

int64_t ServerUdpTickStart() {
    return CNetConfig::PeriodicMessageOnAtConnect ? 0 : std::numeric_limits<int64_t>::max();
}

} // namespace

CNetClient* CNetClient::Create() {
    CNetClientImpl* client = new CNetClientImpl();
    return client;
}

CNetClientImpl::CNetClientImpl()
    : m_requestPingAlarm(60000), m_lastUdpSendStepTime(0), m_selfEncryptCount(0), m_selfDecryptCount(0),
      m_unsafeHeap(nullptr), m_connectionEndEventPosted(false), m_serverTimeRequestCount(0),
      m_serverTimeDiffMs(0), m_serverUdpRecentPingMs(0), m_serverUdpPingMs(0), m_serverTcpRecentPingMs(0),
      m_serverTcpPingMs(0), m_serverTimeSynced(false), m_serverUdpPingMeasured(false),
      m_udpSendCountSinceReport(0), m_lastUdpCountReportTime(0), m_disconnectCallCount(0),
      m_connectCallCount(0), m_lastServerTimeRequest(0), m_lastReportedPeerPingTime(0),
      m_P2PConnectionTrialEndTime(0), m_P2PHolepunchInterval(0),
      m_kitVersion(static_cast<uint32_t>(CNetConfig::InternalVersion)), m_connectFlag(false),
      m_serverInstanceGuid(), m_toServerEncryptCount(0), m_toServerDecryptCount(0),
      m_toServerUdpSocketCreated(false), m_serverAsSendDest(this), m_serverUserPointer(nullptr),
      m_localHostID(HostID_None), m_eventSink(nullptr), m_lastFrameMoveTime(0),
      m_secondAlarm(CNetConfig::NetworkerTaskIntervalMs), m_enableLogToServer(false), m_intervalDivisor(1),
      m_sendQueueCheckTime(0), m_sendQueueOverLimitStart(0),
      m_udpSendStepIntervalMs(CNetConfig::ShortWorkIntervalMs),
      m_reliableUdpStepIntervalMs(CNetConfig::ShortWorkIntervalMs),
      m_sendStepIntervalMs(CNetConfig::SendAlarmIntervalMs), m_selfUserPointer(nullptr),
      m_applicationValue(0), m_hlaSessionHost(nullptr), m_sendStepAlarm(CNetConfig::SendAlarmIntervalMs),
      m_nextServerUdpTickTime(0), m_lastServerTcpReceiveTime(0), m_statusBytes{0, 0, 0}, m_backlogFlag(false),
      m_backlogSince(0), m_backlogCheckTime(0), m_reactor(nullptr), m_sendThrottleStartTime(0) {
    m_manager = CNetClientManager::GetSharedPtr();
    m_lastUdpCountReportTime = KitCurrentTimeMs() + CNetConfig::PeriodicServerReportIntervalMs;
    try {
        AttachProxy(&m_c2cProxy);
        AttachProxy(&m_c2sProxy);
        AttachStub(&m_s2cStub);
        AttachStub(&m_c2cStub);
        m_c2cProxy.m_ownedByKit = true;
        m_c2sProxy.m_ownedByKit = true;
        m_s2cStub.m_ownedByKit = true;
        m_c2cStub.m_ownedByKit = true;
        m_s2cStub.m_owner = this;
        m_c2cStub.m_owner = this;

        CFastHeapSettings settings;
        settings.m_accessMode = 0;
        settings.m_pOwnerLock = &GetCriticalSection();
        m_unsafeHeap = CFastHeap::New(2048, settings);
        m_defraggingPacketPool = DefraggingPacket::CPool::GetSharedPtr();
    } catch (...) {
        CleanupEveryProxyAndStub();
        delete m_unsafeHeap;
        throw;
    }
}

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
        m_ToServerUdp_fallbackable.Reset();
        m_finalUserWorkItemList.RemoveAll();
        m_postponedFinalUserWorkItemList.RemoveAll();
        m_socketsToCollect.RemoveAll();
        m_pendingMessageList.RemoveAll();
        m_receivedMessageList.RemoveAll();
        m_udpSocketsByPort.RemoveAll();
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
    delete m_unsafeHeap;
    m_unsafeHeap = nullptr;
}

CriticalSection& CNetClientImpl::GetCriticalSection() {
    return CNetClientManager::GetCriticalSection();
}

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

bool CNetClientImpl::Connect(const CNetConnectionParam& param, RefCount<ErrorInfo>&) {
    CriticalSectionLock connectLock(m_connectDisconnectLock);
    m_connectCallCount.fetch_add(1);
    CriticalSectionLock lock(GetCriticalSection());

    ConnectionState state = GetServerConnectionState();
    if (state != ConnectionState_Disconnected)
        throw Exception(L"Wrong state(%ls)! Disconnect() or GetServerConnectionState() may be required.",
                        ToString(state));
    if (m_worker) {
        // The old worker is disconnected but not yet released by the manager.
        char directory[1024] = {0};
        if (getcwd(directory, sizeof(directory) - 1) == nullptr)
            directory[0] = 0;
        StringW text;
        text.Format(L"Unstability in Connect #3! Process=%ls", StringA2W(directory).GetString());
        WriteKitString(text);
        throw Exception(L"%ls", text.GetString());
    }

    const wchar_t* given = param.m_serverAddress.GetString();
    if (given == nullptr)
        given = L"";
    if (std::wcscmp(given, L"0.0.0.0") == 0 || param.m_serverPort == 0 || param.m_serverPort == 65535 ||
        std::wcscmp(given, L"255.255.255.255") == 0)
        throw Exception(L"%ls", TypeToString(ErrorCode_UnknownAddress));

    m_unusedUdpPortPool.RemoveAll();
    m_usedUdpPortPool.RemoveAll();
    for (int64_t i = 0; i < param.m_localUdpPortPool.GetCount(); ++i) {
        int entry = param.m_localUdpPortPool[i];
        uint16_t key = static_cast<uint16_t>(entry & 0xFFFF);
        if (entry < 1 || m_unusedUdpPortPool.ContainsKey(key))
            throw Exception(L"%ls", TypeToString(ErrorCode_PortRangeInvalid));
        m_unusedUdpPortPool.SetAt(key, 0);
    }

    m_sendStepIntervalMs =
        param.m_sendStepIntervalMs >= 1 ? param.m_sendStepIntervalMs : CNetConfig::SendAlarmIntervalMs;
    m_connectFlag = false;
    m_settings.SetDefaults();

    int64_t now = KitCurrentTimeMs();
    m_secondAlarm.SetInterval(CNetConfig::NetworkerTaskIntervalMs);
    m_secondAlarm.Reset(now);
    m_sendStepAlarm.SetInterval(m_sendStepIntervalMs);
    m_sendStepAlarm.Reset(now);
    m_requestPingAlarm.SetInterval((m_settings.m_defaultTimeoutTimeMs / 10) * 3);
    m_requestPingAlarm.Reset(now);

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
    m_serverUdpRecentPingMs = m_serverUdpPingMs = m_serverTcpRecentPingMs = m_serverTcpPingMs = 0;
    m_serverTimeSynced = false;
    m_serverUdpPingMeasured = false;
    m_backlogCheckTime = now + CNetConfig::PendingReceiveCheckIntervalMs;
    m_localHostID = HostID_None;
    m_nextServerUdpTickTime = ServerUdpTickStart();

    m_udpSendStepIntervalMs =
        param.m_slowUdpTimers ? CNetConfig::ShortWorkIntervalAltMs : CNetConfig::ShortWorkIntervalMs;
    m_reliableUdpStepIntervalMs = param.m_slowUdpTimers ? 30 : CNetConfig::ShortWorkIntervalMs;

    NETKIT_ASSERT("NetClientImpl", m_unsafeHeap != nullptr);

    RefCount<IHasAsyncIo> tcp(new CTcpLayer_C(static_cast<ITcpLayerOwner_C*>(this)));
    m_ToServerTcp = tcp;
    m_connectionEndEventPosted = false;

    m_connectionParam = param;
    m_plainPacketMode = param.m_plainPacketMode;
    m_connectionParam.m_serverAddress.TrimRight();
    m_connectionParam.m_serverAddress.TrimLeft();
    if (m_connectionParam.m_serverAddress.IsEmpty())
        m_connectionParam.m_serverAddress = L"localhost";

    m_ToServerUdp_fallbackable = RefCount<CFallbackableUdpLayer_C>(new CFallbackableUdpLayer_C(this));
    m_worker = RefCount<CNetClientWorker>(new CNetClientWorker(this));
    return true;
}

void CNetClientImpl::Disconnect() {
    Disconnect(DisconnectArgs());
}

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
        if (m_manager && !m_manager->IsThreadRunning())
            m_manager->Heartbeat(0);
        if (!m_worker) {
            CleanupEvenUnstableSituation(true);
            return;
        }
        uint32_t state = m_worker->GetState();
        if (state == CNetClientWorker::State_Disconnected && m_socketsToCollect.IsEmpty()) {
            CleanupEvenUnstableSituation(true);
            return;
        }
        if (round != 0)
            continue;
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

void CNetClientImpl::CleanupEvenUnstableSituation(bool clear) {
    CriticalSectionLock lock(GetCriticalSection());
    m_ToServerUdp_fallbackable.Reset();
    if (m_ToServerTcp) {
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

    m_P2PConnectionTrialEndTime = CNetConfig::P2PHolepunchIntervalMs * CNetConfig::P2PHolepunchMaxTurnCount;
    m_P2PHolepunchInterval = CNetConfig::P2PHolepunchIntervalMs;

    m_stats = ClientStats();
    m_kitVersion = static_cast<uint32_t>(CNetConfig::InternalVersion);
    m_settings.SetDefaults();
    m_serverInstanceGuid = Guid();

    m_receivedMessageList.RemoveAll();
    m_toServerEncryptCount = m_toServerDecryptCount = 0;
    m_toServerUdpSocketCreated = false;
    m_pendingMessageList.RemoveAll();

    m_localHostID = HostID_None;
    m_connectionParam = CNetConnectionParam();

    m_postponedFinalUserWorkItemList.RemoveAll();
    m_lastFrameMoveTime = 0;

    m_secondAlarm = CIntervalAlarm(CNetConfig::NetworkerTaskIntervalMs);
    m_sendStepAlarm = CIntervalAlarm(CNetConfig::SendAlarmIntervalMs);
    m_intervalDivisor = 1;
    m_nextServerUdpTickTime = ServerUdpTickStart();

    m_lastServerTcpReceiveTime = 0;
    m_statusBytes[0] = m_statusBytes[1] = m_statusBytes[2] = 0;
    m_applicationValue = 0;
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

void CNetClientImpl::EnqueDisconnectEvent(ErrorCode errorType, ErrorCode detailType, const StringW& comment) {
    CriticalSectionLock lock(GetCriticalSection());
    if (m_connectionEndEventPosted)
        return;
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
    StringA host = StringW2A(m_connectionParam.m_serverAddress.GetString());
    event.m_remoteAddr =
        AddrPort::FromResolvedName(HostNamePort(host.GetString(), m_connectionParam.m_serverPort));
    event.m_socketErrorCode = socketError;
    event.m_userData = replyBytes;
    EnqueLocalEvent(event);
    m_connectionEndEventPosted = true;
}

void CNetClientImpl::EnqueConnectFailEvent(ErrorCode errorType, const RefCount<ErrorInfo>& errorInfo) {
    CriticalSectionLock lock(GetCriticalSection());
    if (m_connectionEndEventPosted)
        return;
    EnqueConnectFailEvent(errorType, 0, ByteArrayPtr());
    // The record's comment travels with the event.
    if (errorInfo && !m_finalUserWorkItemList.IsEmpty()) {
        LocalEvent& posted = m_finalUserWorkItemList.GetAt(m_finalUserWorkItemList.GetTailPosition()).m_event;
        posted.m_errorInfo->m_comment = errorInfo->m_comment;
    }
}

// ---------------------------------------------------------------------------------------------------------
// Events and FrameMove.

void CNetClientImpl::EnqueLocalEvent(const LocalEvent& event) {
    CriticalSectionLock lock(GetCriticalSection());
    m_finalUserWorkItemList.AddTail(CFinalUserWorkItem(event));
}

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

namespace {

// Copies the record's user data bytes, shared or external, into a plain array.
ByteArray CopyUserData(const ByteArrayPtr& data) {
    ByteArray bytes;
    if (!data.IsNull() && data.GetCount() > 0)
        bytes.AddRange(data.GetData(), data.GetCount());
    return bytes;
}

} // namespace

void CNetClientImpl::FrameMove(FrameMoveCounts* counts) {
    if (m_lastFrameMoveTime != -1)
        m_lastFrameMoveTime = KitCurrentTimeMs();
    {
        CriticalSectionLock lock(GetCriticalSection());
        while (!m_postponedFinalUserWorkItemList.IsEmpty())
            m_finalUserWorkItemList.AddTail(m_postponedFinalUserWorkItemList.RemoveHead());
    }
    int32_t messageCount = 0;
    int32_t eventCount = 0;
    for (;;) {
        LockedFinalUserWorkItem holder(GetCriticalSection());
        {
            CriticalSectionLock lock(GetCriticalSection());
            if (m_finalUserWorkItemList.IsEmpty())
                break;
            holder.m_item = m_finalUserWorkItemList.RemoveHead();
        }
        CFinalUserWorkItem& item = holder.Get();
        bool stop = false;
        bool retry = false;
        INetClientEvent* sink = m_eventSink;
        switch (item.m_type) {
        case FinalUserWorkItemType_LocalEvent: {
            if (sink == nullptr)
                break;
            sink->m_holdFurtherCalls = false;
            sink->m_postponeThisCall = false;
            LocalEvent& event = item.m_event;
            ErrorInfo* record = event.m_errorInfo.get();
            bool called = true;
            switch (event.m_type) {
            case LocalEventType_ConnectSuccess: {
                RefCount<ErrorInfo> success(new ErrorInfo());
                ByteArray reply = CopyUserData(event.m_userData);
                sink->OnConnectComplete(success.get(), reply);
                break;
            }
            case LocalEventType_ConnectFailure: {
                RefCount<ErrorInfo> failure(new ErrorInfo());
                failure->m_errorType = record != nullptr ? record->m_errorType : ErrorCode_Unexpected;
                failure->m_remote = HostID_Server;
                if (record != nullptr)
                    failure->m_comment = record->m_comment;
                failure->m_remoteAddr = event.m_remoteAddr;
                failure->m_socketError = event.m_socketErrorCode;
                ByteArray reply = CopyUserData(event.m_userData);
                sink->OnConnectComplete(failure.get(), reply);
                break;
            }
            case LocalEventType_ServerDisconnected:
                sink->OnServerDisconnected(record);
                break;
            case LocalEventType_Error:
            case LocalEventType_Warning: {
                RefCount<ErrorInfo> copy(new ErrorInfo());
                if (record != nullptr) {
                    copy->m_errorType = record->m_errorType;
                    copy->m_comment = record->m_comment;
                }
                copy->m_remote = event.m_remoteHostID;
                if (event.m_type == LocalEventType_Error)
                    sink->OnError(copy.get());
                else
                    sink->OnWarning(copy.get());
                break;
            }
            case LocalEventType_Exception: {
                Exception exception(L"%ls", record != nullptr ? record->m_comment.GetString() : L"");
                exception.SetRemote(event.m_remoteHostID);
                sink->OnException(exception);
                break;
            }
            default:
                called = false;
                break;
            }
            if (called) {
                stop = sink->m_holdFurtherCalls;
                retry = sink->m_postponeThisCall;
                ++eventCount;
            }
            break;
        }
        case FinalUserWorkItemType_UserMessage: {
            if (sink == nullptr)
                break;
            CReceivedMessage& received = item.m_receivedMessage;
            CMessage& message = received.m_unsafeMessage;
            int offset = message.GetReadOffset();
            int length = message.GetLength() - offset;
            sink->m_holdFurtherCalls = false;
            sink->m_postponeThisCall = false;
            SendContext context;
            context.m_receivedViaRelay = received.m_relayed;
            context.m_senderHostID = received.m_remoteHostID;
            context.m_tag = received.m_remoteHostID == HostID_Server
                                ? m_serverUserPointer
                                : (received.m_remoteHostID == m_localHostID ? m_selfUserPointer : nullptr);
            sink->OnReceiveMessage(received.m_remoteHostID, context, message.GetData() + offset, length);
            stop = stop || sink->m_holdFurtherCalls;
            retry = retry || sink->m_postponeThisCall;
            ++messageCount;
            break;
        }
        case FinalUserWorkItemType_Rmi: {
            CReceivedMessage& received = item.m_receivedMessage;
            CMessage& message = received.m_unsafeMessage;
            void* hostTag = received.m_remoteHostID == HostID_Server
                                ? m_serverUserPointer
                                : (received.m_remoteHostID == m_localHostID ? m_selfUserPointer : nullptr);
            uint16_t id = 0;
            message.SetReadOffset(0);
            bool readable = message.Read(id);
            bool handled = false;
            if (readable) {
                for (long i = 0; i < m_stubList_NOCSLOCK.GetCount(); ++i) {
                    IRmiStub* stub = m_stubList_NOCSLOCK[i];
                    message.SetReadOffset(0);
                    stub->m_holdFurtherCalls = false;
                    stub->m_postponeThisCall = false;
                    bool byThis = false;
                    try {
                        byThis = stub->DispatchMessage(received, hostTag);
                    } catch (const Exception& e) {
                        if (m_eventSink != nullptr) {
                            Exception copy(e);
                            copy.SetRemote(received.m_remoteHostID);
                            m_eventSink->OnException(copy);
                        }
                    } catch (const std::exception& e) {
                        if (m_eventSink != nullptr) {
                            Exception copy(e);
                            copy.SetRemote(received.m_remoteHostID);
                            m_eventSink->OnException(copy);
                        }
                    }
                    stop = stop || stub->m_holdFurtherCalls;
                    retry = retry || stub->m_postponeThisCall;
                    if (byThis) {
                        handled = true;
                        if (stub != &m_s2cStub && stub != &m_c2cStub)
                            ++messageCount;
                    }
                }
            }
            if (!handled) {
                message.SetReadOffset(0);
                if (m_eventSink != nullptr) {
                    ++eventCount;
                    m_eventSink->OnUnprocessedRmi(id);
                }
            }
            break;
        }
        default:
            // Entity replication is delivered once its host exists; nothing else is queued.
            break;
        }
        if (retry) {
            CriticalSectionLock lock(GetCriticalSection());
            CFinalUserWorkItem copy = item;
            if (!copy.m_receivedMessage.m_unsafeMessage.IsNull())
                copy.m_receivedMessage.m_unsafeMessage.SetReadBitOffset(0);
            m_postponedFinalUserWorkItemList.AddTail(copy);
        }
        if (stop)
            break;
    }
    if (counts != nullptr) {
        counts->m_messageCount = messageCount;
        counts->m_eventCount = eventCount;
    }
}

// ---------------------------------------------------------------------------------------------------------
// Public slots.

ConnectionState CNetClientImpl::GetServerConnectionState(ServerConnectionInfo& info) {
    CriticalSectionLock lock(GetCriticalSection());
    info.m_serverUdpHolepunched =
        m_ToServerUdp_fallbackable && m_ToServerUdp_fallbackable->IsRealUdpEnabled();
    if (!m_worker)
        return ConnectionState_Disconnected;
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

void CNetClientImpl::SetEventSink(INetClientEvent* sink) {
    if (IsConnectionObjectAlive())
        throw Exception(AlreadyAsyncText);
    m_eventSink = sink;
}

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
    uint32_t limit = m_settings.m_messageMaxLengthB;
    return limit > static_cast<uint32_t>(INT32_MAX) ? INT32_MAX : static_cast<int32_t>(limit);
}

void CNetClientImpl::HlaFrameMove() {
    if (m_hlaSessionHost == nullptr || m_hlaSessionHost->GetDelegate() == nullptr)
        throw Exception(L"HlaSetDelegate must be called prior to using any HLA feature!");
    m_hlaSessionHost->HlaFrameMove();
}

void CNetClientImpl::HlaSetDelegate(IHlaDelegate_C* delegate) {
    if (m_hlaSessionHost == nullptr)
        m_hlaSessionHost = new CHlaSessionHost_C();
    m_hlaSessionHost->SetDelegate(delegate);
}

void CNetClientImpl::ShowError_NOCSLOCK(const RefCount<ErrorInfo>& errorInfo) {
    // A copy of its own keeps the record alive for the sink's call whatever the caller does meanwhile.
    RefCount<ErrorInfo> shared(errorInfo);
    CNetCoreImpl::ShowError_NOCSLOCK(shared);
}

void CNetClientImpl::Log(int level, const wchar_t* format, ...) {
    CriticalSectionLock lock(GetCriticalSection());
    if (!IsLoggingOn())
        return;
    StringW text;
    va_list args;
    va_start(args, format);
    text.FormatV(format, args);
    va_end(args);
    if (m_enableLogToServer && m_localHostID != HostID_None)
        m_c2sProxy.NotifyLog(HostID_Server, g_CoreReliable, static_cast<LogLevel>(level), text);
}

// ---------------------------------------------------------------------------------------------------------
// Send path.

bool CNetClientImpl::SendUserMessage(const HostID* remotes, int remoteCount, const SendContext& context,
                                     const uint8_t* payload, int length) {
    SendContext::CheckPriority(context);
    CSmallStackAllocMessage header;
    header.Write(static_cast<uint8_t>(2));
    CSendFragRefs fragments;
    fragments.Add(header);
    if (length > 0 && payload != nullptr)
        fragments.Add(payload, length);
    int compressedLength = 0;
    return Send(fragments, context.ToSendParams(), remotes, remoteCount, compressedLength);
}

bool CNetClientImpl::Send(const CSendFragRefs& fragments, const SendParams& params, const HostID* sendTo,
                          int count, int& compressedLength) {
    compressedLength = 0;
    if (!IsConnectionObjectAlive())
        return false;
    return Send_BroadcastLayer(fragments, params, sendTo, count);
}

bool CNetClientImpl::Send_BroadcastLayer(const CSendFragRefs& fragments, const SendParams& params,
                                         const HostID* sendTo, int count) {
    CriticalSectionLock lock(GetCriticalSection());
    if (!m_ToServerTcp || m_localHostID == HostID_None) {
        ReportError(ErrorInfo::From(ErrorCode_PermissionDenied, HostID_None,
                                    StringW(L"Cannot send messages unless connection to server exists!")));
        return false;
    }
    bool toServer = false;
    bool toSelf = false;
    for (int i = 0; i < count && sendTo != nullptr; ++i) {
        if (sendTo[i] == HostID_Server)
            toServer = true;
        else if (sendTo[i] == m_localHostID)
            toSelf = true;
    }
    if (toSelf && params.m_allowLoopback) {
        CMessage copy;
        copy.UseInternalBuffer();
        fragments.ToAssembledMessage(copy);
        m_pendingMessageList.AddTail(copy);
    }
    if (toServer) {
        if (params.m_reliability != SendReliability_Unreliable) {
            if (CTcpLayer_C* tcp = Get_ToServerTcp()) {
                SendParams internal;
                internal.m_reliability = SendReliability_Internal;
                internal.m_priority = 6;
                internal.m_encryptMode = 3;
                internal.m_compressMode = 0;
                internal.m_coreMessage = false;
                internal.m_directSendLimit = 0;
                tcp->AddToSendQueueWithSplitter(fragments, internal, m_plainPacketMode);
            }
        } else if (m_ToServerUdp_fallbackable) {
            m_ToServerUdp_fallbackable->Send(params.m_priority, fragments, params);
        }
    }
    return true;
}

void CNetClientImpl::SendToServerTcpInternal(const CMessage& message) {
    CTcpLayer_C* tcp = Get_ToServerTcp();
    if (tcp == nullptr)
        return;
    SendParams internal;
    internal.m_reliability = SendReliability_Internal;
    internal.m_priority = 6;
    internal.m_encryptMode = 3;
    internal.m_compressMode = 0;
    internal.m_directSendLimit = 0;
    CSendFragRefs fragments(message);
    tcp->AddToSendQueueWithSplitter(fragments, internal, m_plainPacketMode);
}

void CNetClientImpl::SendRequestServerKey() {
    CSmallStackAllocMessage message;
    message.Write(static_cast<uint8_t>(MessageType_RequestServerKey));
    if (!m_plainPacketMode)
        message.Write(RequestServerKeyMagic);
    SendToServerTcpInternal(message);
}

} // namespace Netkit
