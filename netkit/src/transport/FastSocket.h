#pragma once

#include <cstdint>

#include "netkit/AddrPort.h"
#include "netkit/ByteArray.h"
#include "transport/CriticalSection.h"
#include "netkit/FastArray.h"
#include "netkit/KitString.h"
#include "transport/ListNode.h"
#include "transport/Reactor.h"

namespace Netkit {

class CFastSocket;

// The socket's owner: hears the socket's warnings and failure reports.
class IFastSocketDelegate {
public:
    virtual ~IFastSocketDelegate() {}
    virtual void OnSocketWarning(CFastSocket* socket, const StringW& text) = 0;
};

class CSocketBuffer : public CFastArray<unsigned char, true, int> {
public:
    ~CSocketBuffer() override {}
};

// What the send operations take: the first m_length bytes of m_bytes.
struct CSendFragBuffer {
    CSendFragBuffer() : m_length(0) {}
    void SetBytes(const void* data, int length) {
        m_bytes.SetCount(0);
        m_bytes.AddRange(static_cast<const unsigned char*>(data), length);
        m_length = length;
    }

    int32_t m_length;
    ByteArray m_bytes;
};

// One BSD socket (TCP, UDP or raw) of the kit. Results are errno values, 0 for success; would-block
// (EWOULDBLOCK) is a normal result and never reported. Sends never raise SIGPIPE.
class CFastSocket : public CListNode<CFastSocket> {
public:
    enum SocketType { SocketType_Tcp = 0, SocketType_Udp = 1, SocketType_Raw = 2 };

    // Throws "Failed to Create the Socket: %d" when no descriptor can be made (an unknown type is first
    // reported as a misuse).
    CFastSocket(int socketType, IFastSocketDelegate* delegate);
    ~CFastSocket();
    CFastSocket(const CFastSocket&) = delete;
    CFastSocket& operator=(const CFastSocket&) = delete;

    // A closed socket gets a fresh descriptor of the given type (TCP or UDP).
    void RecreateSocket(int socketType);

    bool Bind(uint16_t port);
    bool Bind(const AddrPort& address);
    // A host name is looked up first; a name that does not resolve gives EADDRNOTAVAIL. A non-blocking
    // socket returns EINPROGRESS here.
    int Connect(const StringW& host, uint16_t port);

    int Send(const CSendFragBuffer& buffer, int* sentBytes);
    // A TTL of 0 or more applies to this one datagram only; a negative TTL leaves the socket's alone.
    int SendTo_TempTtl(const CSendFragBuffer& buffer, const AddrPort& destination, int ttl, int* sentBytes);
    // Receive once into the receive buffer, whose count becomes the bytes received.
    int Recv(int length);
    int RecvFrom(int length);
    // Datagrams at most for one batched send or receive call.
    static constexpr int BatchCapacity = 64;
    // Sends up to count datagrams (each with the socket's own TTL) in one call, in order; sentCount gets how
    // many the OS took, and the result is 0 when it took any. Otherwise the error of the first datagram.
    int SendToBatch(const CSendFragBuffer* const* buffers, const AddrPort* const* destinations, int count,
                    int* sentCount);
    // Receives up to maxCount datagrams of at most length bytes in one call; the count received, or -1 with
    // the error in errorOut. SelectBatchDatagram then makes one of them the last received datagram.
    int RecvFromBatch(int length, int maxCount, int* errorOut);
    void SelectBatchDatagram(int index);

    AddrPort GetSockName();
    AddrPort GetPeerName();
    // The sender of the datagram of the last RecvFrom.
    AddrPort GetRecvFromAddr() const;

    int SetSocketReuseAddress(int enable);
    int SetSendBufferSize(int bytes);
    int SetRecvBufferSize(int bytes);
    // Linux cannot set the send low-water mark; the refusal is not reported.
    int SetSendLowWaterMark(int bytes);
    // TCP only: TCP_NODELAY.
    int SetNoDelay(bool on);
    void SetBlockingMode(bool blocking);
    void TuneTcpSocket();
    void TuneUdpSocket();

    // Set once; a second call throws.
    void SetCompletionContext(IReactorContext* context);
    IReactorContext* GetCompletionContext() const { return m_completionContext; }

    void EnableErrorReports(bool enable) { m_errorReportsEnabled = enable; }
    bool IsClosed();

    // The received bytes, or null when there are none.
    unsigned char* GetRecvBuffer();
    int GetRecvLength() const { return m_recvBuffer.GetCount(); }

    // Closes the descriptor once and leaves the reactor; safe to call again and during teardown.
    void CloseSocketOnly();

    int GetSocketHandle() const { return m_socket; }
    const AddrPort& GetBoundAddr() const { return m_bindAddress; }
    IFastSocketDelegate* GetDelegate() const { return m_delegate; }

    // Kept by the reactor when it takes the socket into its list.
    IReactor* GetReactor() const { return m_reactor; }
    IReactor::SocketListPosition GetReactorListPosition() const { return m_reactorListPosition; }
    void SetReactor(IReactor* reactor, IReactor::SocketListPosition position) {
        m_reactor = reactor;
        m_reactorListPosition = position;
    }

    // Passes "Fail from <operation>: <error>" to the delegate unless the error is would-block or reports
    // are off.
    void ReportSocketError(int error, const wchar_t* operation);
    // False, after warning the delegate, for the broadcast address, port 0 or 65535, and 0.0.0.0.
    bool CheckSendToDestination(const AddrPort& destination);

private:
    void CreateDescriptor(int socketType);
    void Warn(const wchar_t* text);
    int SetIntOption(int option, int value, const wchar_t* operation, bool report);

    IFastSocketDelegate* m_delegate;
    bool m_errorReportsEnabled;
    CriticalSection m_cs;
    bool m_closed;
    AddrPort m_bindAddress;
    unsigned char m_recvFromAddr[16];
    uint32_t m_recvFromAddrLength;
    CSocketBuffer m_recvBuffer;
    // The datagrams of the last batched receive: BatchCapacity slots of the receive length each.
    CSocketBuffer m_batchBuffer;
    int32_t m_batchSlotLength = 0;
    int32_t m_batchLengths[BatchCapacity] = {};
    unsigned char m_batchAddrs[BatchCapacity][16] = {};
    uint32_t m_batchAddrLengths[BatchCapacity] = {};
    IReactorContext* m_completionContext;
    IReactor* m_reactor;
    IReactor::SocketListPosition m_reactorListPosition;
    int32_t m_socket;
};

} // namespace Netkit
