#pragma once

#include <cstdint>

#include "netkit/AddrPort.h"
#include "netkit/HostID.h"
#include "netkit/KitString.h"

namespace Netkit {

// What the defragment board asks of its owner, the client.
class IUdpPacketDefragBoardDg {
public:
    virtual ~IUdpPacketDefragBoardDg() {}
    // A malformed datagram from this sender, with the board's reason.
    virtual void OnDefragError(const AddrPort& sender, const StringW& text) = 0;
    virtual int32_t GetMessageMaxLength() = 0;
    virtual HostID GetLocalHostID() = 0;
};

} // namespace Netkit
