#include "NetClientImpl.h"

#include "DefaultStringEncoder.h"
#include "Exception.h"
#include "FastHeap.h"
#include "GlobalTimerThread.h"
#include "FragHeader.h"
#include "HlaSessionHost.h"
#include "KitAssert.h"
#include "Message.h"
#include "NetConfig.h"
#include "Reactor.h"
#include "TcpLayer_C.h"
#include "UdpPacketDefragBoard.h"
#include "UdpSocket_C.h"
#include "platform/log/Log.h"

namespace Netkit {

CNetClientImpl::CNetClientImpl()
    : m_localHostID(HostID_None), m_serverTimeDiffMs(0), m_serverAsSendDest(this), m_eventSink(nullptr),
      m_hlaSessionHost(nullptr), m_unsafeHeap(nullptr), m_serverUdpAddr(AddrPort::NotSet), m_reactor(nullptr),
      m_sendThrottleStartTime(0) {
    CFastHeapSettings settings;
    settings.m_accessMode = 0;
    settings.m_pOwnerLock = &GetCriticalSection();
    m_unsafeHeap = CFastHeap::New(2048, settings);
}

CNetClientImpl::~CNetClientImpl() {
    delete m_hlaSessionHost;
    m_hlaSessionHost = nullptr;
    {
        CriticalSectionLock lock(GetCriticalSection());
        m_receivedMessageList.RemoveAll();
        m_toServerUdpSocket.Reset();
        m_ToServerTcp.Reset();
    }
    delete m_unsafeHeap;
    m_unsafeHeap = nullptr;
}

CriticalSection& CNetClientImpl::GetCriticalSection() {
    // Made on first use and never destroyed: sockets may still be closed while the process exits.
    static CriticalSection* lock = new CriticalSection();
    return *lock;
}

void CNetClientImpl::OnSocketWarning(CFastSocket*, const StringW& text) {
    CriticalSectionLock lock(GetCriticalSection());
    if (m_settings.m_logLevel < 1)
        return;
    StringA narrow = StringW2A(text.GetString());
    Platform::Log(Platform::LogLevel::Warning, "Netkit", "Socket Warning: %s", narrow.GetString());
}

void CNetClientImpl::AfterTcpNonBlockedRecvDone(int bytes) {
    CriticalSectionLock lock(GetCriticalSection());
    if (bytes < 1)
        return;
    CTcpLayer_C* tcp = dynamic_cast<CTcpLayer_C*>(m_ToServerTcp.get());
    NETKIT_ASSERT_TEXT("NetClientImpl", tcp != nullptr, "m_ToServerTcp != NULL");
    m_stats.m_totalTcpReceiveBytes += bytes;
    CReceivedMessageList messages;
    uint32_t errorCode = 0;
    int32_t result = CTcpLayer_Common::ExtractFromStreamQueue(
        tcp->GetRecvStream(), messages, HostID_Server, GetMessageMaxLength(), errorCode, m_plainPacketMode);
    for (int64_t i = 0; i < messages.GetCount(); ++i)
        m_receivedMessageList.AddTail(messages[i]);
    // The stream cannot be trusted past a broken frame.
    if (result < 0)
        tcp->CloseSocketAndStopIo();
}

void CNetClientImpl::OnTcpConnectionLost() {
    CriticalSectionLock lock(GetCriticalSection());
    if (m_worker)
        m_worker->RaiseState(CNetClientWorker::State_Disconnecting);
}

void CNetClientImpl::OnTcpSent(int bytes) {
    CriticalSectionLock lock(GetCriticalSection());
    m_stats.m_totalTcpSendBytes += bytes;
}

void CNetClientImpl::AssociateWithReactor(CFastSocket* socket) {
    if (m_reactor != nullptr)
        m_reactor->AssociateSocket(socket);
}

int32_t CNetClientImpl::GetMessageMaxLength() {
    uint32_t limit = m_settings.m_messageMaxLengthB;
    return limit > static_cast<uint32_t>(INT32_MAX) ? INT32_MAX : static_cast<int32_t>(limit);
}

HostID CNetClientImpl::GetLocalHostID() {
    CriticalSectionLock lock(GetCriticalSection());
    return m_localHostID;
}

int32_t CNetClientImpl::GetReceiveSpeedThreshold() {
    uint32_t threshold = m_settings.m_overSendSuspectingThresholdInBytes;
    return threshold > static_cast<uint32_t>(INT32_MAX) ? INT32_MAX : static_cast<int32_t>(threshold);
}

void CNetClientImpl::RequestReceiveSpeed(const AddrPort& destination) {
    CriticalSectionLock lock(GetCriticalSection());
    CUdpSocket_C* socket = dynamic_cast<CUdpSocket_C*>(m_toServerUdpSocket.get());
    if (socket == nullptr || socket->IsSocketClosed() || !destination.IsUnicastEndpoint())
        return;
    // Kit message 41 has no body.
    CMessage request;
    request.UseInternalBuffer();
    request.Write(static_cast<uint8_t>(41));
    UdpSendOpt options;
    options.m_priority = 1;
    options.m_fragmentOnNeed = true;
    socket->AddToSendQueueWithSplitterAndSignal_Copy(HostID_Server,
                                                     MakeRouteTag(m_localHostID, HostID_Server), destination,
                                                     request, KitCurrentTimeMs(), options);
}

void CNetClientImpl::OnUdpSent(CUdpSocket_C*, int bytes) {
    CriticalSectionLock lock(GetCriticalSection());
    ++m_stats.m_totalUdpSendCount;
    m_stats.m_totalUdpSendBytes += bytes;
}

void CNetClientImpl::OnUdpReceived(CUdpSocket_C* socket, int length) {
    CriticalSectionLock lock(GetCriticalSection());
    if (socket == nullptr || socket->StopIoAcked() || length < 1 || socket->GetSocket() == nullptr)
        return;
    ++m_stats.m_totalUdpReceiveCount;
    m_stats.m_totalUdpReceiveBytes += length;

    CFastSocket* os = socket->GetSocket();
    if (os->GetRecvLength() < length)
        return;
    AddrPort sender = os->GetRecvFromAddr();
    HostID senderHost = GetHostIDByUdpAddr(sender);
    AssembledPacket assembled;
    StringW error;
    int result = socket->GetDefragBoard()->PushFragmentAndPopAssembledPacket(
        os->GetRecvBuffer(), length, sender, senderHost, KitCurrentTimeMs(), assembled, error);
    if (result == CUdpPacketDefragBoard::Result_Malformed) {
        OnDefragError(sender, error);
        return;
    }
    if (result != CUdpPacketDefragBoard::Result_Assembled)
        return;

    // The run is kit stream frames in the compact form; what precedes a broken frame is still delivered.
    CReceivedMessageList messages;
    ExtractContext context;
    context.m_data = assembled.GetData();
    context.m_dataLength = assembled.GetLength();
    context.m_output = &messages;
    context.m_sender = senderHost;
    context.m_messageMaxLength = GetMessageMaxLength();
    uint32_t errorCode = 0;
    CTcpLayer_Common::Extract(context, errorCode, false);
    for (int64_t i = 0; i < messages.GetCount(); ++i) {
        messages[i].m_remoteUdpAddr = sender;
        m_receivedMessageList.AddTail(messages[i]);
    }
    assembled.ReturnToPool();
}

HostID CNetClientImpl::GetHostIDByUdpAddr(const AddrPort& address) {
    if (address.m_binaryAddress != 0 && !address.IsUnicastEndpoint())
        return HostID_None;
    if (m_serverUdpAddr.IsUnicastEndpoint() && m_serverUdpAddr == address)
        return HostID_Server;
    CUdpSocket_C* toServer = dynamic_cast<CUdpSocket_C*>(m_toServerUdpSocket.get());
    AddrPort seenByServer = toServer != nullptr ? toServer->m_secondAddr : AddrPort::NotSet;
    if (address == seenByServer)
        return m_localHostID;
    return HostID_None;
}

bool CNetClientImpl::IsInSendThrottlePeriod(int64_t now) {
    return CNetConfig::SendBrakeOn && m_sendThrottleStartTime != 0 &&
           now - m_sendThrottleStartTime < CNetConfig::SendThrottlePeriodMs;
}

AddrPort CNetClientImpl::GetTcpLocalAddr() {
    CTcpLayer_C* tcp = dynamic_cast<CTcpLayer_C*>(m_ToServerTcp.get());
    return tcp != nullptr ? tcp->m_localAddr : AddrPort::NotSet;
}

bool CNetClientImpl::Connect(const CNetConnectionParam& param) {
    RefCount<ErrorInfo> dropped;
    return Connect(param, dropped);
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

} // namespace Netkit
