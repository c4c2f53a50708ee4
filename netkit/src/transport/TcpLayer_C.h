#pragma once

#include <cstdint>

#include "netkit/AddrPort.h"
#include "netkit/RefCount.h"
#include "transport/FastSocket.h"
#include "transport/HasAsyncIo.h"
#include "transport/Reactor.h"
#include "transport/StreamQueue.h"
#include "transport/TcpLayer_Common.h"
#include "transport/TcpPacketQueue.h"

namespace Netkit {

class CSendFragRefs;
class ITcpLayerOwner_C;
struct SendParams;

// The client's TCP connection to the server: a non-blocking socket, the received bytes waiting to become
// frames, and the framed packets waiting to be sent. The reactor calls its handlers when the socket is
// ready and the owner calls the send handler from its periodic work; both do so under the client's lock
// (the reactor's dispatch lock), which also guards the queues. Once closed it stays closed.
class CTcpLayer_C : public CTcpLayer_Common, public IHasAsyncIo, public IReactorContext {
public:
    // The most bytes one send call is offered: the kernel takes no more than its buffer, and flattening a
    // long backlog on every partial send would copy it again and again.
    static constexpr int32_t SendChunkLimit = 256 * 1024;

    // Throws when the socket cannot be made.
    explicit CTcpLayer_C(ITcpLayerOwner_C* owner);
    ~CTcpLayer_C() override;
    CTcpLayer_C(const CTcpLayer_C&) = delete;
    CTcpLayer_C& operator=(const CTcpLayer_C&) = delete;

    // Frames the message and queues it; the next send handler run sends it.
    void AddToSendQueueWithSplitter(const CSendFragRefs& message, const SendParams& params,
                                    bool fixedLengthFrame);
    void RefreshLocalAddr();
    void ShrinkSendPool() { m_sendQueue.GetPool().ShrinkOnNeed(); }

    void CloseSocketAndStopIo();
    bool IsSocketClosed() override;
    bool IsStopIoRequested() const { return m_stopIoRequested; }
    void NonBlockSendUntilWouldBlock() override;
    void NonBlockRecvUntilWouldBlock() override;
    void CloseSocket();

    // IReactorContext.
    int GetContextKind() override { return 3; }
    void OnSocketReadable() override { NonBlockRecvUntilWouldBlock(); }
    void OnSocketWritable() override { NonBlockSendUntilWouldBlock(); }
    bool IsOwnerConnecting() override;
    void NotifyConnectionLost() override;

    CFastSocket* GetSocket() const { return m_socket.get(); }
    CStreamQueue& GetRecvStream() { return m_recvStream; }
    CTcpPacketQueue& GetSendQueue() { return m_sendQueue; }
    int64_t GetLastSendTime() const { return m_lastSendTime; }
    int32_t GetTotalSent() const { return m_totalSent; }

    AddrPort m_reportedAddr;
    AddrPort m_localAddr;

private:
    void CloseAndStop();

    ITcpLayerOwner_C* m_owner;
    RefCount<CFastSocket> m_socket;
    CStreamQueue m_recvStream;
    CTcpPacketQueue m_sendQueue;
    bool m_stopIoRequested;
    int64_t m_lastSendTime;
    int32_t m_totalSent;
    // Kept between passes so its buffer is not allocated again.
    CSendFragBuffer m_sendBuffer;
};

} // namespace Netkit
