#pragma once

#include <cstdint>

namespace Netkit {

// The client's traffic counters, kept under its lock; GetStats hands out a copy.
struct ClientStats {
    int64_t m_totalTcpReceiveBytes = 0;
    int64_t m_totalTcpSendBytes = 0;
    int64_t m_totalUdpSendCount = 0;
    int64_t m_totalUdpSendBytes = 0;
    int64_t m_totalUdpReceiveCount = 0;
    int64_t m_totalUdpReceiveBytes = 0;
    int32_t m_remotePeerCount = 0;
    // The server UDP path is in use.
    bool m_serverUdpEnabled = false;
    // Peers reached over a direct path (not relayed).
    int32_t m_directP2PCount = 0;
};

} // namespace Netkit
