#pragma once

#include <cstdint>

#include "netkit/ByteArray.h"
#include "netkit/HostID.h"
#include "transport/ListNode.h"

namespace Netkit {

// One packet queued for UDP: a whole kit stream frame. Pooled by its fragment board.
struct UdpPacketCtx : public CListNode<UdpPacketCtx> {
    ByteArray m_packet;
    // Replacement key with the destination host; 0 = none.
    int64_t m_uniqueId = 0;
    // -1 = the socket's own TTL.
    int32_t m_ttl = -1;
    HostID m_destHostID = 0;
    // Null while the packet is in use.
    UdpPacketCtx* m_poolLink = nullptr;
};

} // namespace Netkit
