#pragma once

#include <cstdint>

namespace Netkit {

// The client's traffic counters, kept under its lock.
struct ClientStats {
    int64_t m_totalTcpReceiveBytes = 0;
    int64_t m_totalTcpSendBytes = 0;
    int64_t m_totalUdpSendCount = 0;
    int64_t m_totalUdpSendBytes = 0;
    int64_t m_totalUdpReceiveCount = 0;
    int64_t m_totalUdpReceiveBytes = 0;
};

} // namespace Netkit
