#include "transport/TcpLayer_C.h"

#include "transport/DefaultStringEncoder.h"
#include "transport/GlobalTimerThread.h"
#include "transport/LocalIPPreserve.h"
#include "netkit/NetConfig.h"
#include "transport/SendFragRefs.h"
#include "transport/SendParams.h"
#include "transport/SmallStackAllocMessage.h"
#include "transport/TcpLayerOwner_C.h"

#include <cerrno>
#include <exception>

namespace Netkit {

namespace {

bool IsQuietResult(int result) {
    return result == EAGAIN || result == EWOULDBLOCK || result == ENOTCONN;
}

} // namespace

CTcpLayer_C::CTcpLayer_C(ITcpLayerOwner_C* owner)
    : m_reportedAddr(0, 0), m_localAddr(0, 0), m_owner(owner),
      m_socket(new CFastSocket(CFastSocket::SocketType_Tcp, owner)), m_recvStream(CNetConfig::StreamGrowBy),
      m_stopIoRequested(false), m_lastSendTime(0), m_totalSent(0) {
    m_socket->SetBlockingMode(false);
    m_socket->SetCompletionContext(this);
    m_socket->TuneTcpSocket();
}

CTcpLayer_C::~CTcpLayer_C() {
    // The socket may outlive the layer in other hands; it must not report readiness to a destroyed layer.
    if (m_socket)
        m_socket->CloseSocketOnly();
}

void CTcpLayer_C::AddToSendQueueWithSplitter(const CSendFragRefs& message, const SendParams& params,
                                             bool fixedLengthFrame) {
    CSmallStackAllocMessage header;
    CSendFragRefs frame;
    AddSplitterHeader(message, frame, header, fixedLengthFrame);
    m_sendQueue.PushBack(frame, params);
    if (m_owner != nullptr)
        m_owner->OnTcpSendQueued();
}

void CTcpLayer_C::RefreshLocalAddr() {
    if (!m_socket)
        return;
    AddrPort own = m_socket->GetSockName();
    m_localAddr = own;
    if (own.m_binaryAddress == 0) {
        // Only read here, under the networker's lock: the connecting caller looked it up beforehand.
        AddrPort preserved = CLocalIPPreserve::GetPreservedLocalAddr();
        if (preserved.m_binaryAddress != 0 && preserved.m_binaryAddress != 0xFFFFFFFFu)
            m_localAddr = AddrPort(preserved.m_binaryAddress, own.m_port);
    }
}

void CTcpLayer_C::CloseAndStop() {
    if (m_socket)
        m_socket->CloseSocketOnly();
    m_stopIoRequested = true;
}

void CTcpLayer_C::CloseSocketAndStopIo() {
    CloseAndStop();
}

void CTcpLayer_C::CloseSocket() {
    CloseAndStop();
}

bool CTcpLayer_C::IsSocketClosed() {
    return !m_socket || m_socket->IsClosed();
}

bool CTcpLayer_C::IsOwnerConnecting() {
    INetWorker* worker = m_owner != nullptr ? m_owner->GetNetWorker() : nullptr;
    return worker != nullptr && worker->GetState() == INetWorker::ConnectingState;
}

void CTcpLayer_C::NotifyConnectionLost() {
    if (m_owner != nullptr)
        m_owner->OnTcpConnectionLost();
}

void CTcpLayer_C::NonBlockSendUntilWouldBlock() {
    for (;;) {
        if (IsSocketClosed())
            return;
        if (m_sendQueue.GetTotal() == 0)
            return;
        m_sendQueue.PeekSendBuf(m_sendBuffer, SendChunkLimit);
        int sent = 0;
        int result;
        do {
            result = m_socket->Send(m_sendBuffer, &sent);
        } while (result == EINTR);
        if (result != 0) {
            if (IsQuietResult(result))
                return;
            StringW text;
            text.Format(L"non-blocked send failed. Error:%d", result);
            if (m_owner != nullptr)
                m_owner->OnSocketWarning(m_socket.get(), text);
            CloseAndStop();
            return;
        }
        if (sent < 1)
            return;
        m_lastSendTime = KitCurrentTimeMs();
        // A running total that wraps rather than overflows.
        m_totalSent = static_cast<int32_t>(static_cast<uint32_t>(m_totalSent) + static_cast<uint32_t>(sent));
        m_sendQueue.PopFront(sent);
        if (m_owner != nullptr)
            m_owner->OnTcpSendDone(sent);
    }
}

void CTcpLayer_C::NonBlockRecvUntilWouldBlock() {
    for (;;) {
        if (IsSocketClosed())
            return;
        int result;
        do {
            result = m_socket->Recv(CNetConfig::TcpRecvChunkLength);
        } while (result == EINTR);
        if (IsQuietResult(result))
            return;
        int received = result == 0 ? m_socket->GetRecvLength() : 0;
        // An error, or the end of the peer's stream.
        if (result != 0 || received == 0) {
            CloseAndStop();
            return;
        }
        // A fault in taking the bytes in (no memory, a broken stream) ends this connection, never the
        // networker thread that runs the handler.
        try {
            m_recvStream.PushBack(m_socket->GetRecvBuffer(), received);
            if (m_owner != nullptr)
                m_owner->AfterTcpNonBlockedRecvDone(received);
        } catch (const std::exception& e) {
            StringW text;
            text.Format(L"receive failed: %ls", StringA2W(e.what()).GetString());
            if (m_owner != nullptr)
                m_owner->OnSocketWarning(m_socket.get(), text);
            CloseAndStop();
            return;
        }
    }
}

} // namespace Netkit
