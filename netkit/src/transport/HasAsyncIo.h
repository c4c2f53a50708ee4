#pragma once

namespace Netkit {

// An object that owns a non-blocking socket of the client and moves its bytes when the socket is ready:
// the TCP layer and the UDP sockets.
class IHasAsyncIo {
public:
    virtual ~IHasAsyncIo() {}
    virtual bool IsSocketClosed() = 0;
    virtual void NonBlockSendUntilWouldBlock() = 0;
    virtual void NonBlockRecvUntilWouldBlock() = 0;
};

} // namespace Netkit
