#include "transport/FastSocket.h"

#include "netkit/Exception.h"
#include "netkit/KitAssert.h"
#include "transport/Console.h"
#include "transport/DefaultStringEncoder.h"
#include "netkit/NetConfig.h"
#include "transport/SocketInitializer.h"
#include "transport/SocketUtil.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Netkit {

static_assert(sizeof(sockaddr_in) == 16, "the sender record is a 16-byte IPv4 address");

namespace {

bool IsWouldBlock(int error) {
    return error == EWOULDBLOCK || error == EAGAIN;
}

int NativeType(int socketType) {
    switch (socketType) {
    case CFastSocket::SocketType_Tcp:
        return SOCK_STREAM;
    case CFastSocket::SocketType_Udp:
        return SOCK_DGRAM;
    case CFastSocket::SocketType_Raw:
        return SOCK_RAW;
    }
    return -1;
}

// The bytes a send operation may take; -1 for a buffer that claims more bytes than it holds.
int SendableLength(const CSendFragBuffer& buffer) {
    if (buffer.m_length < 1 || buffer.m_length > buffer.m_bytes.GetCount())
        return -1;
    return buffer.m_length;
}

} // namespace

CFastSocket::CFastSocket(int socketType, IFastSocketDelegate* delegate)
    : m_delegate(delegate), m_errorReportsEnabled(true), m_closed(true), m_recvFromAddr(),
      m_recvFromAddrLength(sizeof(sockaddr_in)), m_completionContext(nullptr), m_reactor(nullptr),
      m_reactorListPosition(nullptr), m_socket(-1) {
    SocketInitializer::Ensure();
    if (NativeType(socketType) < 0) {
        ReportUserMisuse(L"Invalid Parameter in Socket ctor!");
        throw Exception(L"Failed to Create the Socket: %d", EINVAL);
    }
    CreateDescriptor(socketType);
}

CFastSocket::~CFastSocket() {
    CloseSocketOnly();
    // A list that still holds the socket must not keep a dangling node; its consistency no longer
    // matters to a socket that is going away.
    try {
        UnlinkSelf();
    } catch (const Exception&) {
    }
}

void CFastSocket::CreateDescriptor(int socketType) {
    int descriptor = socket(AF_INET, NativeType(socketType) | SOCK_CLOEXEC, 0);
    if (descriptor < 0)
        throw Exception(L"Failed to Create the Socket: %d", errno);
    m_socket = descriptor;
    m_closed = false;
}

void CFastSocket::RecreateSocket(int socketType) {
    CriticalSectionLock lock(m_cs);
    if (!m_closed || NativeType(socketType) < 0)
        ThrowInvalidArgument();
    CreateDescriptor(socketType);
    m_completionContext = nullptr;
}

void CFastSocket::Warn(const wchar_t* text) {
    if (m_delegate != nullptr)
        m_delegate->OnSocketWarning(this, StringW(text));
}

void CFastSocket::ReportSocketError(int error, const wchar_t* operation) {
    if (IsWouldBlock(error) || !m_errorReportsEnabled || m_delegate == nullptr)
        return;
    StringW text;
    text.Format(L"Fail from %ls: %d", operation, error);
    m_delegate->OnSocketWarning(this, text);
}

bool CFastSocket::CheckSendToDestination(const AddrPort& destination) {
    if (destination.m_binaryAddress == 0xFFFFFFFFu) {
        Warn(L"Sending to 255.255.255.255 is not permitted!");
        return false;
    }
    if (destination.m_port == 0 || destination.m_port == 0xFFFF) {
        Warn(L"Sending to prohibited port is not permitted!");
        return false;
    }
    if (destination.m_binaryAddress == 0) {
        Warn(L"Sending to 0.0.0.0 is not permitted!");
        return false;
    }
    return true;
}

bool CFastSocket::Bind(uint16_t port) {
    return Bind(AddrPort(0, port));
}

bool CFastSocket::Bind(const AddrPort& address) {
    int result = BindSocket(m_socket, address.m_binaryAddress, address.m_port);
    m_bindAddress = address;
    if (result != 0) {
        ReportSocketError(result, L"Bind");
        return false;
    }
    return true;
}

int CFastSocket::Connect(const StringW& host, uint16_t port) {
    StringA hostText = StringW2A(host.GetString());
    in_addr parsed;
    StringA dotted = hostText;
    if (inet_pton(AF_INET, hostText.GetString(), &parsed) != 1) {
        dotted = ResolveHostNameToIPText(hostText.GetString());
        if (dotted.IsEmpty()) {
            ReportSocketError(EADDRNOTAVAIL, L"Connect");
            return EADDRNOTAVAIL;
        }
    }
    sockaddr_in address;
    std::memset(&address, 0, sizeof(address));
    AddrPort::FromText(dotted.GetString(), port).ToSockAddr(address);
    if (connect(m_socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        int error = errno;
        ReportSocketError(error, L"Connect");
        return error;
    }
    return 0;
}

int CFastSocket::Send(const CSendFragBuffer& buffer, int* sentBytes) {
    int length = SendableLength(buffer);
    if (length < 0)
        return EINVAL;
    ssize_t sent = send(m_socket, buffer.m_bytes.GetData(), static_cast<size_t>(length), MSG_NOSIGNAL);
    if (sent < 0) {
        int error = errno;
        ReportSocketError(error, L"Send");
        return error;
    }
    if (sentBytes != nullptr)
        *sentBytes = static_cast<int>(sent);
    return 0;
}

int CFastSocket::SendTo_TempTtl(const CSendFragBuffer& buffer, const AddrPort& destination, int ttl,
                                int* sentBytes) {
    if (sentBytes != nullptr)
        *sentBytes = 0;
    int length = SendableLength(buffer);
    if (length < 0)
        return EINVAL;
    if (!CheckSendToDestination(destination))
        return EACCES;

    bool ttlChanged = false;
    int oldTtl = 0;
    if (ttl >= 0) {
        // A TTL the platform refuses (Linux takes 1..255) is reported and the datagram goes out with the
        // socket's own TTL: losing the TTL request beats losing the process.
        socklen_t optionLength = sizeof(oldTtl);
        if (getsockopt(m_socket, IPPROTO_IP, IP_TTL, &oldTtl, &optionLength) != 0)
            Warn(L"This socket doesn't support TTL change!");
        else if (setsockopt(m_socket, IPPROTO_IP, IP_TTL, &ttl, sizeof(ttl)) != 0)
            Warn(L"Cannot change TTL!");
        else
            ttlChanged = true;
    }

    sockaddr_in address;
    std::memset(&address, 0, sizeof(address));
    destination.ToSockAddr(address);
    ssize_t sent = sendto(m_socket, buffer.m_bytes.GetData(), static_cast<size_t>(length), MSG_NOSIGNAL,
                          reinterpret_cast<const sockaddr*>(&address), sizeof(address));
    int error = sent < 0 ? errno : 0;

    if (ttlChanged)
        setsockopt(m_socket, IPPROTO_IP, IP_TTL, &oldTtl, sizeof(oldTtl));
    if (error != 0) {
        ReportSocketError(error, L"SendTo_TempTtl");
        return error;
    }
    if (sentBytes != nullptr)
        *sentBytes = static_cast<int>(sent);
    return 0;
}

int CFastSocket::SendToBatch(const CSendFragBuffer* const* buffers, const AddrPort* const* destinations,
                             int count, int* sentCount) {
    *sentCount = 0;
    if (count > BatchCapacity)
        count = BatchCapacity;
    sockaddr_in addresses[BatchCapacity];
    iovec vectors[BatchCapacity];
    mmsghdr headers[BatchCapacity];
    // Only the datagrams before the first unsendable one go; that one's error is the result.
    int usable = 0;
    int refusal = 0;
    for (; usable < count; ++usable) {
        int length = SendableLength(*buffers[usable]);
        if (length < 0) {
            refusal = EINVAL;
            break;
        }
        if (!CheckSendToDestination(*destinations[usable])) {
            refusal = EACCES;
            break;
        }
        std::memset(&addresses[usable], 0, sizeof(addresses[usable]));
        destinations[usable]->ToSockAddr(addresses[usable]);
        vectors[usable].iov_base = const_cast<unsigned char*>(buffers[usable]->m_bytes.GetData());
        vectors[usable].iov_len = static_cast<size_t>(length);
        std::memset(&headers[usable], 0, sizeof(headers[usable]));
        headers[usable].msg_hdr.msg_name = &addresses[usable];
        headers[usable].msg_hdr.msg_namelen = sizeof(addresses[usable]);
        headers[usable].msg_hdr.msg_iov = &vectors[usable];
        headers[usable].msg_hdr.msg_iovlen = 1;
    }
    if (usable == 0)
        return refusal;
    int sent = sendmmsg(m_socket, headers, static_cast<unsigned int>(usable), MSG_NOSIGNAL);
    if (sent < 0) {
        int error = errno;
        ReportSocketError(error, L"SendTo_TempTtl");
        return error;
    }
    // A datagram after the ones taken is tried again by the next call, which then reports its error.
    *sentCount = sent;
    return 0;
}

int CFastSocket::RecvFromBatch(int length, int maxCount, int* errorOut) {
    *errorOut = 0;
    if (length < 1 || maxCount < 1) {
        *errorOut = EINVAL;
        return -1;
    }
    if (maxCount > BatchCapacity)
        maxCount = BatchCapacity;
    if (m_batchSlotLength != length || m_batchBuffer.GetCount() < length * BatchCapacity) {
        m_batchBuffer.SetCount(length * BatchCapacity);
        m_batchSlotLength = length;
    }
    iovec vectors[BatchCapacity];
    mmsghdr headers[BatchCapacity];
    for (int i = 0; i < maxCount; ++i) {
        vectors[i].iov_base = m_batchBuffer.begin() + static_cast<size_t>(i) * static_cast<size_t>(length);
        vectors[i].iov_len = static_cast<size_t>(length);
        std::memset(&headers[i], 0, sizeof(headers[i]));
        headers[i].msg_hdr.msg_name = m_batchAddrs[i];
        headers[i].msg_hdr.msg_namelen = sizeof(m_batchAddrs[i]);
        headers[i].msg_hdr.msg_iov = &vectors[i];
        headers[i].msg_hdr.msg_iovlen = 1;
    }
    int received = recvmmsg(m_socket, headers, static_cast<unsigned int>(maxCount), 0, nullptr);
    if (received < 0) {
        *errorOut = errno;
        ReportSocketError(*errorOut, L"RecvFrom");
        return -1;
    }
    for (int i = 0; i < received; ++i) {
        m_batchLengths[i] = static_cast<int32_t>(headers[i].msg_len);
        m_batchAddrLengths[i] = headers[i].msg_hdr.msg_namelen;
    }
    return received;
}

void CFastSocket::SelectBatchDatagram(int index) {
    const int32_t length = m_batchLengths[index];
    m_recvBuffer.SetCount(length);
    if (length > 0)
        std::memcpy(m_recvBuffer.begin(),
                    m_batchBuffer.begin() +
                        static_cast<size_t>(index) * static_cast<size_t>(m_batchSlotLength),
                    static_cast<size_t>(length));
    std::memcpy(m_recvFromAddr, m_batchAddrs[index], sizeof(m_recvFromAddr));
    m_recvFromAddrLength = m_batchAddrLengths[index];
}

int CFastSocket::Recv(int length) {
    if (length < 1)
        return EINVAL;
    m_recvBuffer.SetCount(length);
    ssize_t received = recv(m_socket, m_recvBuffer.begin(), static_cast<size_t>(length), 0);
    if (received < 0) {
        int error = errno;
        m_recvBuffer.SetCount(0);
        ReportSocketError(error, L"Recv");
        return error;
    }
    m_recvBuffer.SetCount(static_cast<int>(received));
    return 0;
}

int CFastSocket::RecvFrom(int length) {
    if (length < 1)
        return EINVAL;
    m_recvBuffer.SetCount(length);
    sockaddr_in sender;
    std::memset(&sender, 0, sizeof(sender));
    socklen_t senderLength = sizeof(sender);
    ssize_t received = recvfrom(m_socket, m_recvBuffer.begin(), static_cast<size_t>(length), 0,
                                reinterpret_cast<sockaddr*>(&sender), &senderLength);
    if (received < 0) {
        int error = errno;
        m_recvBuffer.SetCount(0);
        ReportSocketError(error, L"RecvFrom");
        return error;
    }
    std::memcpy(m_recvFromAddr, &sender, sizeof(sender));
    m_recvFromAddrLength = senderLength;
    m_recvBuffer.SetCount(static_cast<int>(received));
    return 0;
}

AddrPort CFastSocket::GetRecvFromAddr() const {
    sockaddr_in sender;
    std::memcpy(&sender, m_recvFromAddr, sizeof(sender));
    if (sender.sin_family != AF_INET)
        return AddrPort::NotSet;
    AddrPort result;
    result.FromSockAddr(sender);
    return result;
}

AddrPort CFastSocket::GetSockName() {
    sockaddr_in address;
    std::memset(&address, 0, sizeof(address));
    socklen_t length = sizeof(address);
    if (getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        address.sin_family != AF_INET)
        return AddrPort::NotSet;
    AddrPort result;
    result.FromSockAddr(address);
    return result;
}

AddrPort CFastSocket::GetPeerName() {
    sockaddr_in address;
    std::memset(&address, 0, sizeof(address));
    socklen_t length = sizeof(address);
    if (getpeername(m_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        address.sin_family != AF_INET)
        return AddrPort::NotSet;
    AddrPort result;
    result.FromSockAddr(address);
    return result;
}

int CFastSocket::SetIntOption(int option, int value, const wchar_t* operation, bool report) {
    if (setsockopt(m_socket, SOL_SOCKET, option, &value, sizeof(value)) != 0) {
        int error = errno;
        if (report)
            ReportSocketError(error, operation);
        return error;
    }
    return 0;
}

int CFastSocket::SetSocketReuseAddress(int enable) {
    return SetIntOption(SO_REUSEADDR, enable, L"SetSocketReuseAddress", true);
}

int CFastSocket::SetSendBufferSize(int bytes) {
    return SetIntOption(SO_SNDBUF, bytes, L"SetSendBufferSize", true);
}

int CFastSocket::SetRecvBufferSize(int bytes) {
    return SetIntOption(SO_RCVBUF, bytes, L"SetRecvBufferSize", true);
}

int CFastSocket::SetSendLowWaterMark(int bytes) {
    return SetIntOption(SO_SNDLOWAT, bytes, L"SetSendLowWaterMark", false);
}

void CFastSocket::SetBlockingMode(bool blocking) {
    int nonBlocking = blocking ? 0 : 1;
    int result = ioctl(m_socket, FIONBIO, &nonBlocking);
    NETKIT_ASSERT_TEXT("FastSocket", result == 0, "SetBlockingMode");
}

int CFastSocket::SetNoDelay(bool on) {
    int value = on ? 1 : 0;
    if (setsockopt(m_socket, IPPROTO_TCP, TCP_NODELAY, &value, sizeof(value)) != 0) {
        int error = errno;
        ReportSocketError(error, L"SetNoDelay");
        return error;
    }
    return 0;
}

void CFastSocket::TuneTcpSocket() {
    SetSendBufferSize(CNetConfig::TcpSendBufferBytes);
    SetRecvBufferSize(CNetConfig::TcpRecvBufferBytes);
    SetSendLowWaterMark(CNetConfig::TcpSendBufferBytes - 100);
    // The send handler hands the kernel everything queued in one call, so holding a small tail back until
    // the previous segment is acknowledged only adds the peer's delayed-ack time to a round trip.
    SetNoDelay(true);
}

void CFastSocket::TuneUdpSocket() {
    SetSendBufferSize(CNetConfig::UdpSendBufferBytes);
    SetRecvBufferSize(CNetConfig::UdpRecvBufferBytes);
    SetSendLowWaterMark(CNetConfig::UdpSendBufferBytes - 100);
}

void CFastSocket::SetCompletionContext(IReactorContext* context) {
    if (m_completionContext != nullptr)
        throw Exception(L"이미 completion context가 셋팅되어 있음!");
    m_completionContext = context;
}

bool CFastSocket::IsClosed() {
    if (!m_cs.IsValid())
        return true;
    CriticalSectionLock lock(m_cs);
    return m_closed;
}

unsigned char* CFastSocket::GetRecvBuffer() {
    return m_recvBuffer.GetCount() > 0 ? m_recvBuffer.GetData() : nullptr;
}

void CFastSocket::CloseSocketOnly() {
    bool locked = m_cs.IsValid();
    m_cs.LockUnlessDestroyed();
    if (!m_closed) {
        m_closed = true;
        CheckCloseSocketLinger(m_socket);
        close(m_socket);
        m_socket = -1;
        if (m_reactor != nullptr) {
            IReactor* reactor = m_reactor;
            IReactor::SocketListPosition position = m_reactorListPosition;
            m_reactor = nullptr;
            m_reactorListPosition = nullptr;
            reactor->RemoveSocketFromList(position);
        }
        // A recreated descriptor registers with a reactor afresh, which needs a context set anew.
        m_completionContext = nullptr;
    }
    if (locked)
        m_cs.Unlock();
}

} // namespace Netkit
