#pragma once

#include <cstdint>

#include "transport/FastSocket.h"

namespace Netkit {

// The owner's networker worker as the TCP layer sees it: only its state, which is 1 while the connection
// is being made.
class INetWorker {
public:
    static constexpr uint32_t ConnectingState = 1;

    virtual ~INetWorker() {}
    virtual uint32_t GetState() const = 0;
};

// The TCP layer's owner, the client. OnSocketWarning comes from IFastSocketDelegate.
class ITcpLayerOwner_C : public IFastSocketDelegate {
public:
    ~ITcpLayerOwner_C() override {}
    // The owner's networker worker; null while it has none.
    virtual INetWorker* GetNetWorker() = 0;
    virtual void OnTcpSendDone(int bytes) = 0;
    // A packet was queued; the owner has its send handler run soon rather than at its next send alarm.
    virtual void OnTcpSendQueued() {}
    // Bytes were appended to the layer's receive stream; the owner extracts its frames.
    virtual void AfterTcpNonBlockedRecvDone(int bytes) = 0;
    virtual void OnTcpConnectionLost() = 0;
    // Hands a socket to the networker's reactor.
    virtual void AssociateWithReactor(CFastSocket* socket) = 0;
};

} // namespace Netkit
