#pragma once

#include <cstdint>

#include "netkit/AddrPort.h"
#include "transport/UdpPacketDefragBoardDg.h"
#include "transport/UdpPacketFragBoardDg.h"

namespace Netkit {

class CFastHeap;
class CFastSocket;
class CUdpSocket_C;
class CriticalSection;
class IFastSocketDelegate;

// The UDP sockets' owner, the client. A socket without an owner peer gives its boards to the owner.
class IUdpSocketOwner_C : public IUdpPacketDefragBoardDg, public IUdpPacketFragBoardDg {
public:
    ~IUdpSocketOwner_C() override {}
    // Where the socket handle reports its warnings.
    virtual IFastSocketDelegate* GetSocketDelegate() = 0;
    // The heap the defragment boards allocate from.
    virtual CFastHeap* GetUnsafeHeap() = 0;
    // The lock the reactor's callbacks take; the owner outlives every socket, the lock every owner.
    virtual CriticalSection& GetCriticalSection() = 0;
    // Hands a socket to the networker's reactor.
    virtual void AssociateWithReactor(CFastSocket* socket) = 0;
    // The local address of the server TCP connection, which a restored peer socket binds to.
    virtual AddrPort GetTcpLocalAddr() = 0;
    virtual bool IsInSendThrottlePeriod(int64_t now) = 0;
    virtual void OnUdpSent(CUdpSocket_C* socket, int bytes) = 0;
    // A packet was queued on a socket's fragment board; the owner has the send pass run soon.
    virtual void OnSendQueued() {}
    virtual void OnUdpReceived(CUdpSocket_C* socket, int length) = 0;
};

} // namespace Netkit
