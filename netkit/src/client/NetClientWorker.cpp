#include "client/NetClientWorker.h"

#include <cerrno>
#include <sys/socket.h>

#include "client/NetClientImpl.h"
#include "client/NetClientManager.h"
#include "netkit/ByteArrayPtr.h"
#include "netkit/Exception.h"
#include "netkit/KitAssert.h"
#include "transport/DefaultStringEncoder.h"
#include "transport/FastSocket.h"
#include "transport/GlobalTimerThread.h"
#include "netkit/NetConfig.h"
#include "transport/TcpLayer_C.h"
#include "transport/UdpSocket_C.h"

namespace Netkit {

namespace {

bool IsIssuedResult(int result) {
    return result == 0 || result == EAGAIN || result == EWOULDBLOCK || result == EINPROGRESS ||
           result == EALREADY || result == EISCONN;
}

} // namespace

CNetClientWorker::CNetClientWorker(CNetClientImpl* owner)
    : m_listPosition(nullptr), m_linked(false), m_gracefulDisconnectRequested(false),
      m_gracefulDisconnectStartTime(0), m_gracefulDisconnectTimeoutMs(0), m_state(State_IssueConnect),
      m_stepCount(0), m_stateStartTime(KitCurrentTimeMs()), m_connectIssueTime(0), m_owner(owner) {
    if (owner != nullptr && owner->m_manager)
        owner->m_manager->Register(this);
}

CNetClientWorker::~CNetClientWorker() {
    NETKIT_ASSERT("NetClientWorker", GetState() == State_Disconnected && !m_linked);
}

void CNetClientWorker::SetState(uint32_t state) {
    uint32_t current = m_state.load(std::memory_order_acquire);
    while (state > current) {
        if (m_state.compare_exchange_weak(current, state, std::memory_order_acq_rel)) {
            m_stepCount = 0;
            m_stateStartTime = KitCurrentTimeMs();
            return;
        }
    }
}

void CNetClientWorker::Step() {
    switch (GetState()) {
    case State_IssueConnect:
        IssueConnect();
        break;
    case State_Connecting:
        CheckConnecting();
        break;
    case State_JustConnected:
        OnTcpConnected();
        break;
    case State_Connected: {
        CriticalSectionLock lock(CNetClientManager::GetCriticalSection());
        Heartbeat_ConnectedStep();
        break;
    }
    case State_Disconnecting:
        Heartbeat_Disconnecting();
        break;
    default:
        break;
    }
    if (GetState() != State_Disconnected)
        m_owner->DoPerStepUpkeep(this);
}

void CNetClientWorker::OnConnectFailure(int32_t socketError) {
    CTcpLayer_C* tcp = m_owner->Get_ToServerTcp();
    if (tcp != nullptr && tcp->GetSocket() != nullptr)
        tcp->GetSocket()->EnableErrorReports(true);
    m_owner->EnqueConnectFailEvent(ErrorCode_TcpConnectFailure, socketError, ByteArrayPtr());
    SetState(State_Disconnecting);
}

void CNetClientWorker::IssueConnect() {
    m_owner->Log(0, L"Client NetWorker thread start");
    CTcpLayer_C* tcp = m_owner->Get_ToServerTcp();
    if (tcp == nullptr || tcp->GetSocket() == nullptr) {
        SetState(State_Disconnecting);
        return;
    }
    CFastSocket* socket = tcp->GetSocket();
    if (!socket->Bind(static_cast<uint16_t>(0))) {
        int error = errno;
        m_owner->ReportError(ErrorInfo::From(ErrorCode_TcpConnectFailure, HostID_None,
                                             StringW(L"Cannot bind TCP socket to a local address!")));
        OnConnectFailure(error);
        return;
    }
    tcp->RefreshLocalAddr();
    m_connectIssueTime = KitCurrentTimeMs();
    socket->EnableErrorReports(false);
    IssueConnectCall();
}

bool CNetClientWorker::IssueConnectCall() {
    CFastSocket* socket = m_owner->Get_ToServerTcp()->GetSocket();
    // The address Connect looked up: its dotted text connects without a lookup under the lock, and the
    // empty text of a name that did not resolve fails as an unresolvable name does.
    const AddrPort& server = m_owner->m_resolvedServerAddr;
    const StringW serverText =
        server.m_binaryAddress != AddrPort::NotSet.m_binaryAddress ? server.AddressToText() : StringW();
    int result;
    do {
        result = socket->Connect(serverText, server.m_port);
    } while (result == EINTR);
    if (!IsIssuedResult(result)) {
        OnConnectFailure(result);
        return false;
    }
    SetState(State_Connecting);
    return true;
}

void CNetClientWorker::CheckConnecting() {
    CTcpLayer_C* tcp = m_owner->Get_ToServerTcp();
    if (tcp == nullptr || tcp->GetSocket() == nullptr) {
        SetState(State_Disconnecting);
        return;
    }
    if (KitCurrentTimeMs() - m_connectIssueTime > CNetConfig::TcpConnectTimeoutMs) {
        OnConnectFailure(ETIMEDOUT);
        return;
    }
    CFastSocket* socket = tcp->GetSocket();
    int descriptor = socket->GetSocketHandle();
    // A refused or reset connect is pending on the socket: report it now rather than issuing again.
    int pendingError = 0;
    socklen_t length = sizeof(pendingError);
    if (getsockopt(descriptor, SOL_SOCKET, SO_ERROR, &pendingError, &length) == 0 && pendingError != 0) {
        OnConnectFailure(pendingError);
        return;
    }
    ssize_t probe = send(descriptor, nullptr, 0, MSG_NOSIGNAL);
    if (probe > 0)
        return;
    if (probe < 0) {
        int error = errno;
        if (error == ENOTCONN || error == EAGAIN || error == EWOULDBLOCK || error == EINTR)
            return;
        IssueConnectCall();
        return;
    }
    tcp->RefreshLocalAddr();
    if (!tcp->m_localAddr.IsUnicastEndpoint())
        m_owner->ReportError(ErrorInfo::From(
            ErrorCode_UnknownAddress, HostID_Server,
            StringW(L"Local Socket Addresses cannot be Gained although it is TCP-connected to the server!")));
    socket->EnableErrorReports(true);
    m_owner->AssociateWithReactor(socket);
    SetState(State_JustConnected);
}

void CNetClientWorker::OnTcpConnected() {
    m_owner->DisableServerRealUdp();
    m_owner->SendRequestServerKey();
    SetState(State_Connected);
    m_owner->DoGarbageCollect();
}

void CNetClientWorker::Heartbeat_ConnectedStep() {
    m_owner->DoGarbageCollect();
    // A socket closed under the connection (by the peer, or by the client after a broken stream) ends it.
    CTcpLayer_C* tcp = m_owner->Get_ToServerTcp();
    if (tcp == nullptr || tcp->IsSocketClosed()) {
        m_owner->OnTcpConnectionLost();
        return;
    }
    m_owner->Heartbeat_Connected();
    while (GetState() == State_Connected) {
        if (m_gracefulDisconnectRequested &&
            KitCurrentTimeMs() - m_gracefulDisconnectStartTime > m_gracefulDisconnectTimeoutMs) {
            SetState(State_Disconnecting);
            break;
        }
        if (m_owner->m_pendingMessageList.IsEmpty())
            break;
        CReceivedMessage loopback;
        loopback.m_unsafeMessage = m_owner->m_pendingMessageList.RemoveHead();
        loopback.m_unsafeMessage.SetReadOffset(0);
        loopback.m_remoteHostID = m_owner->m_localHostID;
        m_owner->m_receivedMessageList.AddTail(loopback);
        ProcessReceivedMessageQueue(nullptr);
    }
}

void CNetClientWorker::Heartbeat_Disconnecting() {
    ++m_stepCount;
    CTcpLayer_C* tcp = m_owner->Get_ToServerTcp();
    CUdpSocket_C* udp = m_owner->Get_ToServerUdpSocket();
    if (m_stepCount == 1) {
        if (udp != nullptr)
            udp->CloseSocketOnly();
        m_owner->RemoveAllRemotePeers();
        if (tcp != nullptr) {
            tcp->CloseSocketAndStopIo();
            if (m_owner->IsLoggingOn())
                m_owner->Log(3, L"Heartbeat_Disconnecting, CloseSocketOnly called.");
        }
    }
    m_owner->DoGarbageCollect();
    if (!m_owner->m_socketsToCollect.IsEmpty())
        return;
    if (udp != nullptr && !udp->IsSocketClosed())
        return;
    if (tcp != nullptr && !tcp->IsSocketClosed())
        return;
    m_owner->CleanupEvenUnstableSituation(false);
    SetState(State_Disconnected);
}

void CNetClientWorker::ProcessReceivedMessageQueue(CUdpSocket_C* udpSocket) {
    CFastList2<CReceivedMessage>& list = m_owner->m_receivedMessageList;
    while (!list.IsEmpty()) {
        // Taken off first: a handler may reach the list again.
        CReceivedMessage message = list.RemoveHead();
        try {
            m_owner->ProcessMessageOrMoveToFinalRecvQueue(this, udpSocket, message);
        } catch (const Exception& e) {
            StringW text = StringA2W(e.what());
            m_owner->ReportError(
                ErrorInfo::From(ErrorCode_InvalidPacketFormat, message.m_remoteHostID, text));
        } catch (const std::exception& e) {
            StringW text = StringA2W(e.what());
            m_owner->ReportError(
                ErrorInfo::From(ErrorCode_InvalidPacketFormat, message.m_remoteHostID, text));
        }
    }
}

} // namespace Netkit
