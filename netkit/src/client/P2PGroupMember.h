#pragma once

#include <cstdint>

#include "netkit/HostID.h"

namespace Netkit {

// A member of a P2P group: the server, the client itself or a remote peer.
class IP2PGroupMember {
public:
    virtual ~IP2PGroupMember() {}
    virtual HostID GetHostID() = 0;
    // The member's clock offset from the server's, in milliseconds.
    virtual int64_t GetClockOffsetMs() = 0;
};

} // namespace Netkit
