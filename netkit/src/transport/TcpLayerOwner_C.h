#pragma once

#include "transport/FastSocket.h"

namespace Netkit {

// The TCP layer's owner, the client. OnSocketWarning comes from IFastSocketDelegate.
class ITcpLayerOwner_C : public IFastSocketDelegate {
public:
    ~ITcpLayerOwner_C() override {}
    // True while the owner's connection is being made.
    virtual bool IsConnecting() = 0;
    virtual void OnTcpSent(int bytes) = 0;
    // A packet was queued; the owner has its send handler run soon rather than at its next send alarm.
    virtual void OnTcpSendQueued() {}
    // Bytes were appended to the layer's receive stream; the owner extracts its frames.
    virtual void AfterTcpNonBlockedRecvDone(int bytes) = 0;
    virtual void OnTcpConnectionLost() = 0;
    // Hands a socket to the networker's reactor.
    virtual void AssociateWithReactor(CFastSocket* socket) = 0;
};

} // namespace Netkit
