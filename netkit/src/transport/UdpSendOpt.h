#pragma once

#include <cstdint>

namespace Netkit {

// The client's per-message options for the UDP send queues.
struct UdpSendOpt {
    // Replaces a still-queued packet with the same id to the same host; 0 = none.
    int64_t m_uniqueId = 0;
    // 0 (most urgent) .. 5.
    int32_t m_priority = 0;
    // -1 = the socket's own TTL.
    int32_t m_ttl = -1;
    // May be packed with others and cut into fragments; otherwise sent whole in one datagram.
    bool m_fragmentOnNeed = true;
};

} // namespace Netkit
