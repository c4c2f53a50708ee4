#pragma once

#include <cstdint>

#include "netkit/AddrPort.h"
#include "netkit/HostID.h"
#include "netkit/RefCount.h"
#include "transport/FastSocket.h"
#include "transport/HasAsyncIo.h"
#include "transport/Random.h"
#include "transport/Reactor.h"
#include "transport/UdpSendOpt.h"

namespace Netkit {

class CMessage;
class CRemotePeer_C;
class CSendFragRefs;
class CUdpPacketDefragBoard;
class CUdpPacketFragBoard;
class CUdpPacketFragBoardOutput;
class CriticalSection;
class IUdpSocketOwner_C;
class IUdpPacketFragBoardDg;

// A UDP endpoint of the client: for its server connection or for one directly connected peer. It queues
// framed messages on its fragment board, sends one datagram at a time until the OS would block, and hands
// received datagrams to its owner, the client, which feeds its defragment board. Every operation runs under
// the owner's lock; the reactor's callbacks take it too.
class CUdpSocket_C : public IHasAsyncIo, public IReactorContext {
public:
    // ownerPeerDelegate is the fragment-board delegate part of ownerPeer; without a peer the owner's.
    CUdpSocket_C(IUdpSocketOwner_C* main, CRemotePeer_C* ownerPeer,
                 IUdpPacketFragBoardDg* ownerPeerDelegate = nullptr);
    ~CUdpSocket_C() noexcept override;
    CUdpSocket_C(const CUdpSocket_C&) = delete;
    CUdpSocket_C& operator=(const CUdpSocket_C&) = delete;

    // Binds a new non-blocking socket; false when the bind fails or the OS reports 0.0.0.0 or
    // 255.255.255.255 as the local address.
    bool CreateSocket(const AddrPort& bindAddress);
    // Peer sockets only: a fresh handle bound to the local IP of the client's TCP connection, registered
    // with the reactor again. False, with the handle closed, when that does not work.
    bool RestoreSocket();
    // Throws unless the socket's stop has been acknowledged.
    void StopIoAckedToReset();

    void AddToSendQueueWithSplitterAndSignal_Copy(HostID destHostID, uint8_t routeTag,
                                                  const AddrPort& destination, const CSendFragRefs& message,
                                                  int64_t now, const UdpSendOpt& sendOpt);
    void AddToSendQueueWithSplitterAndSignal_Copy(HostID destHostID, uint8_t routeTag,
                                                  const AddrPort& destination, const CMessage& message,
                                                  int64_t now, const UdpSendOpt& sendOpt);

    // Sends until the OS would block or the round's limit is reached; past the limit the owner is asked
    // for another round (OnSendQueued).
    void NonBlockSendUntilWouldBlock() override;
    // What one datagram costs in a receiver's socket buffer beyond its bytes (the kernel's buffer
    // header and allocation rounding), for the round's limit.
    static constexpr int32_t DatagramOverheadBytes = 1024;
    // The bytes one send round may hand the OS, overheads included: one receive buffer as the kit sets it.
    static int64_t SendRoundLimitBytes();
    void NonBlockRecvUntilWouldBlock() override;
    void DoForLongInterval(int64_t now);
    void ResetForNewOwnerPeer(CRemotePeer_C* ownerPeer, IUdpPacketFragBoardDg* ownerPeerDelegate);

    void CloseSocketAndDetach();
    bool IsSocketClosed() override;
    bool StopIoAcked() const { return m_stopIoAcked; }
    void CloseSocketOnly();

    // IReactorContext.
    int GetContextKind() override { return 0; }
    void OnSocketReadable() override;
    void OnSocketWritable() override;
    bool IsOwnerConnecting() override { return false; }
    void NotifyConnectionLost() override {}

    void SetSendDropPercent(int32_t percent) { m_sendDropPercent = percent; }
    CFastSocket* GetSocket() const { return m_socket.get(); }
    CUdpPacketFragBoard* GetFragBoard() const { return m_fragBoard; }
    CUdpPacketDefragBoard* GetDefragBoard() const { return m_defragBoard; }
    CUdpPacketFragBoardOutput* GetOutput() const { return m_sendIssuedFragment[0]; }
    CRemotePeer_C* GetOwnerPeer() const { return m_ownerPeer; }
    int64_t GetLastReceivedTime() const { return m_lastReceivedTime; }

    AddrPort m_localAddr;
    AddrPort m_secondAddr;

private:
    void MakeBoards(IUdpPacketFragBoardDg* fragDelegate);
    void DeleteBoards();
    void ReleaseSocket();
    // Closes the handle and acknowledges the stop: the end of a failed restore.
    bool FailRestore();

    RefCount<CFastSocket> m_socket;
    CUdpPacketFragBoard* m_fragBoard;
    // The datagrams of one batched send (GetOutput hands out the first); the first m_pendingCount of
    // them were taken from the board and not yet sent, in order.
    CUdpPacketFragBoardOutput* m_sendIssuedFragment[CFastSocket::BatchCapacity] = {};
    int32_t m_pendingCount = 0;
    // Sends the pending datagrams, from the first up to one that needs a TTL of its own: 0 when the OS took
    // any, else its error (EAGAIN when it took none without one).
    int SendPendingBatch(int64_t now);
    IUdpSocketOwner_C* m_main;
    // The owner's lock, fetched once: the reactor's callbacks take it before they look at the owner.
    CriticalSection* m_lock;
    CRemotePeer_C* m_ownerPeer;
    bool m_stopIoAcked;
    int32_t m_sendDropPercent;
    CRandom m_random;
    int64_t m_lastReceivedTime;
    CUdpPacketDefragBoard* m_defragBoard;
};

} // namespace Netkit
