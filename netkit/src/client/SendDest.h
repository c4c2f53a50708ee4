#pragma once

#include <cstdint>

#include "netkit/HostID.h"

namespace Netkit {

class CRemotePeer_C;

// A destination of a send: the client itself, the server, or a remote peer.
class ISendDest {
public:
    // The remote peer behind this destination; null for the others.
    virtual CRemotePeer_C* GetRemotePeer() { return nullptr; }
    virtual ~ISendDest() {}
    virtual HostID GetHostID() { return HostID_None; }
    // The destination's clock offset from the server's, in milliseconds.
    virtual int64_t GetClockOffsetMs() { return 0; }
};

} // namespace Netkit
