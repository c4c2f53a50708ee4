#include "transport/UdpSocket_C.h"

#include "transport/CriticalSection.h"
#include "netkit/Exception.h"
#include "netkit/KitAssert.h"
#include "netkit/Message.h"
#include "transport/GlobalTimerThread.h"
#include "netkit/NetConfig.h"
#include "transport/SendFragRefs.h"
#include "transport/SmallStackAllocMessage.h"
#include "transport/TcpLayer_Common.h"
#include "transport/UdpPacketDefragBoard.h"
#include "transport/UdpPacketFragBoard.h"
#include "transport/UdpPacketFragBoardOutput.h"
#include "transport/UdpSocketOwner_C.h"

#include <algorithm>
#include <cerrno>

namespace Netkit {

namespace {

bool IsUsableLocalAddress(uint32_t address) {
    return address != 0 && address != 0xFFFFFFFFu;
}

// Send results after which the same datagram may go out later; any other refusal is final for it.
bool IsTransientSendError(int error) {
    return error == EAGAIN || error == EWOULDBLOCK || error == ENOBUFS || error == ENOMEM;
}

} // namespace

CUdpSocket_C::CUdpSocket_C(IUdpSocketOwner_C* main, CRemotePeer_C* ownerPeer,
                           IUdpPacketFragBoardDg* ownerPeerDelegate)
    : m_localAddr(AddrPort::NotSet), m_secondAddr(AddrPort::NotSet), m_fragBoard(nullptr), m_main(main),
      m_lock(nullptr), m_ownerPeer(ownerPeer), m_stopIoAcked(false), m_sendDropPercent(0),
      m_lastReceivedTime(KitCurrentTimeMs()), m_defragBoard(nullptr) {
    NETKIT_ASSERT("UdpSocket_C", main != nullptr && main->GetUnsafeHeap() != nullptr);
    m_lock = &main->GetCriticalSection();
    MakeBoards(ownerPeer != nullptr ? ownerPeerDelegate : static_cast<IUdpPacketFragBoardDg*>(main));
}

CUdpSocket_C::~CUdpSocket_C() noexcept {
    DeleteBoards();
    ReleaseSocket();
}

void CUdpSocket_C::MakeBoards(IUdpPacketFragBoardDg* fragDelegate) {
    m_fragBoard = new CUdpPacketFragBoard(fragDelegate);
    m_fragBoard->InitDestinationMap(3);
    for (CUdpPacketFragBoardOutput*& output : m_sendIssuedFragment)
        output = new CUdpPacketFragBoardOutput();
    m_pendingCount = 0;
    m_defragBoard = new CUdpPacketDefragBoard(m_main->GetUnsafeHeap(), m_main);
}

void CUdpSocket_C::DeleteBoards() {
    delete m_defragBoard;
    m_defragBoard = nullptr;
    // The output gives its packets back to the fragment board, so it goes first.
    for (CUdpPacketFragBoardOutput*& output : m_sendIssuedFragment) {
        delete output;
        output = nullptr;
    }
    m_pendingCount = 0;
    delete m_fragBoard;
    m_fragBoard = nullptr;
}

void CUdpSocket_C::ReleaseSocket() {
    // Closing first takes the handle out of the reactor, which must not call a destroyed object back.
    if (m_socket)
        m_socket->CloseSocketOnly();
    m_socket.Reset();
}

bool CUdpSocket_C::CreateSocket(const AddrPort& bindAddress) {
    NETKIT_ASSERT("UdpSocket_C", !m_socket && m_main != nullptr);
    m_socket =
        RefCount<CFastSocket>(new CFastSocket(CFastSocket::SocketType_Udp, m_main->GetSocketDelegate()));
    m_socket->SetSocketReuseAddress(0);
    m_socket->SetCompletionContext(this);
    m_socket->SetBlockingMode(false);
    if (!m_socket->Bind(bindAddress)) {
        ReleaseSocket();
        return false;
    }
    m_main->AssociateWithReactor(m_socket.get());
    m_localAddr = m_socket->GetSockName();
    if (!IsUsableLocalAddress(m_localAddr.m_binaryAddress)) {
        ReleaseSocket();
        return false;
    }
    m_socket->TuneUdpSocket();
    return true;
}

bool CUdpSocket_C::FailRestore() {
    m_socket->CloseSocketOnly();
    m_stopIoAcked = true;
    return false;
}

bool CUdpSocket_C::RestoreSocket() {
    NETKIT_ASSERT("UdpSocket_C", m_ownerPeer != nullptr && m_socket);
    m_socket->RecreateSocket(CFastSocket::SocketType_Udp);
    StopIoAckedToReset();
    uint32_t ip = m_main->GetTcpLocalAddr().m_binaryAddress;
    if (!IsUsableLocalAddress(ip))
        return FailRestore();
    m_socket->SetBlockingMode(false);
    if (!m_socket->Bind(AddrPort(ip, 0)))
        return FailRestore();
    m_localAddr = m_socket->GetSockName();
    if (!IsUsableLocalAddress(m_localAddr.m_binaryAddress))
        return FailRestore();
    // Closing the old handle cleared its registration, so the new one registers afresh.
    m_socket->SetCompletionContext(this);
    m_main->AssociateWithReactor(m_socket.get());
    m_socket->TuneUdpSocket();
    return true;
}

void CUdpSocket_C::StopIoAckedToReset() {
    if (!StopIoAcked())
        throw Exception(L"StopIoAckedToReset can only be called after stop io has been acked!");
    m_stopIoAcked = false;
}

void CUdpSocket_C::AddToSendQueueWithSplitterAndSignal_Copy(HostID destHostID, uint8_t routeTag,
                                                            const AddrPort& destination,
                                                            const CSendFragRefs& message, int64_t now,
                                                            const UdpSendOpt& sendOpt) {
    if (m_sendDropPercent >= 1 && static_cast<int32_t>(m_random.NextUInt32() % 100) < m_sendDropPercent)
        return;
    NETKIT_ASSERT("UdpSocket_C",
                  destination.m_binaryAddress != 0 && destination.m_binaryAddress != 0xFFFFFFFFu);
    CSmallStackAllocMessage header;
    CSendFragRefs frame;
    CTcpLayer_Common::AddSplitterHeader(message, frame, header, false);
    m_fragBoard->AddNewPacket(destHostID, routeTag, destination, frame, now, sendOpt);
    m_main->OnSendQueued();
}

void CUdpSocket_C::AddToSendQueueWithSplitterAndSignal_Copy(HostID destHostID, uint8_t routeTag,
                                                            const AddrPort& destination,
                                                            const CMessage& message, int64_t now,
                                                            const UdpSendOpt& sendOpt) {
    CSendFragRefs fragments(message);
    AddToSendQueueWithSplitterAndSignal_Copy(destHostID, routeTag, destination, fragments, now, sendOpt);
}

void CUdpSocket_C::NonBlockSendUntilWouldBlock() {
    CriticalSectionLock lock(*m_lock);
    // A loopback or LAN send never blocks: without a limit one round would pour a whole sender window into
    // the receiver's socket buffer, which drops what does not fit. A round therefore hands the OS at most
    // one receive buffer's worth, each datagram counted with the kernel's own bookkeeping of it, and asks
    // its owner for another round for the rest, after the receiver has had a chance to read. Datagrams
    // leave in batches, one system call for many.
    int64_t roundBytes = 0;
    for (;;) {
        int64_t now = KitCurrentTimeMs();
        if (!m_socket || m_socket->IsClosed())
            return;
        // Datagrams refused earlier (the outputs that still hold bytes) go before anything new.
        while (m_pendingCount < CFastSocket::BatchCapacity &&
               m_sendIssuedFragment[m_pendingCount]->HasBytes())
            ++m_pendingCount;
        bool roundFull = false;
        while (m_pendingCount < CFastSocket::BatchCapacity) {
            if (m_main->IsInSendThrottlePeriod(now) && !m_fragBoard->HeadHasTopPriorityPacket())
                break;
            if (roundBytes >= SendRoundLimitBytes()) {
                roundFull = true;
                break;
            }
            CUdpPacketFragBoardOutput& output = *m_sendIssuedFragment[m_pendingCount];
            if (!m_fragBoard->PopAnySendQueueFilledOneWithCoalesce(output, now) || !output.HasBytes())
                break;
            roundBytes += output.m_sendFragFrag.m_length + DatagramOverheadBytes;
            ++m_pendingCount;
        }
        if (m_pendingCount == 0) {
            if (roundFull)
                m_main->OnSendQueued();
            return;
        }
        int result = SendPendingBatch(now);
        if (result != 0) {
            // A datagram the OS will never take (too long, a refused destination) would block every later
            // one; it is dropped as a lost datagram.
            if (!IsTransientSendError(result)) {
                m_sendIssuedFragment[0]->ClearBytes();
                std::rotate(m_sendIssuedFragment, m_sendIssuedFragment + 1,
                            m_sendIssuedFragment + m_pendingCount);
                --m_pendingCount;
            }
            return;
        }
    }
}

int CUdpSocket_C::SendPendingBatch(int64_t now) {
    int sent = 0;
    int result;
    if (m_sendIssuedFragment[0]->m_ttl >= 0) {
        CUdpPacketFragBoardOutput& output = *m_sendIssuedFragment[0];
        int bytes = 0;
        do {
            result = m_socket->SendTo_TempTtl(output.m_sendFragFrag, output.m_destAddr, output.m_ttl, &bytes);
        } while (result == EINTR);
        if (result == 0 && bytes > 0)
            sent = 1;
    } else {
        const CSendFragBuffer* buffers[CFastSocket::BatchCapacity];
        const AddrPort* destinations[CFastSocket::BatchCapacity];
        int count = 0;
        while (count < m_pendingCount && m_sendIssuedFragment[count]->m_ttl < 0) {
            buffers[count] = &m_sendIssuedFragment[count]->m_sendFragFrag;
            destinations[count] = &m_sendIssuedFragment[count]->m_destAddr;
            ++count;
        }
        do {
            result = m_socket->SendToBatch(buffers, destinations, count, &sent);
        } while (result == EINTR);
    }
    if (result != 0)
        return result;
    for (int i = 0; i < sent; ++i) {
        CUdpPacketFragBoardOutput& output = *m_sendIssuedFragment[i];
        const int bytes = output.m_sendFragFrag.m_length;
        output.ClearBytes();
        m_fragBoard->OnSent(bytes, now);
        m_main->OnUdpSent(this, bytes);
    }
    std::rotate(m_sendIssuedFragment, m_sendIssuedFragment + sent, m_sendIssuedFragment + m_pendingCount);
    m_pendingCount -= sent;
    // Nothing taken and no error: the OS would block.
    return sent == 0 ? EAGAIN : 0;
}

int64_t CUdpSocket_C::SendRoundLimitBytes() {
    return CNetConfig::UdpRecvBufferBytes > 0 ? CNetConfig::UdpRecvBufferBytes : 1;
}

void CUdpSocket_C::NonBlockRecvUntilWouldBlock() {
    CriticalSectionLock lock(*m_lock);
    // Datagrams are taken in batches, one system call for many, and handed to the owner one by one.
    for (;;) {
        if (!m_socket || m_socket->IsClosed())
            return;
        int error = 0;
        int received;
        do {
            received = m_socket->RecvFromBatch(CNetConfig::UdpRecvLength, CFastSocket::BatchCapacity, &error);
        } while (received < 0 && error == EINTR);
        if (received <= 0)
            return;
        for (int i = 0; i < received; ++i) {
            // The owner may close the socket while it handles a datagram; the rest of the batch goes with it.
            if (!m_socket || m_socket->IsClosed())
                return;
            m_socket->SelectBatchDatagram(i);
            int length = m_socket->GetRecvLength();
            // An empty datagram is taken off the queue like any other.
            if (length == 0)
                continue;
            m_lastReceivedTime = KitCurrentTimeMs();
            m_main->OnUdpReceived(this, length);
        }
        if (received < CFastSocket::BatchCapacity)
            return;
    }
}

void CUdpSocket_C::OnSocketReadable() {
    NonBlockRecvUntilWouldBlock();
}

void CUdpSocket_C::OnSocketWritable() {
    NonBlockSendUntilWouldBlock();
}

void CUdpSocket_C::DoForLongInterval(int64_t now) {
    m_fragBoard->DoForLongInterval(now);
    m_defragBoard->DoForLongInterval(now);
}

void CUdpSocket_C::ResetForNewOwnerPeer(CRemotePeer_C* ownerPeer, IUdpPacketFragBoardDg* ownerPeerDelegate) {
    DeleteBoards();
    MakeBoards(ownerPeer != nullptr ? ownerPeerDelegate : nullptr);
    m_ownerPeer = ownerPeer;
}

void CUdpSocket_C::CloseSocketOnly() {
    if (m_socket)
        m_socket->CloseSocketOnly();
    m_stopIoAcked = true;
}

void CUdpSocket_C::CloseSocketAndDetach() {
    CloseSocketOnly();
    m_ownerPeer = nullptr;
}

bool CUdpSocket_C::IsSocketClosed() {
    return !m_socket || m_socket->IsClosed();
}

} // namespace Netkit
