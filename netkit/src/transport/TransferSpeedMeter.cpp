#include "transport/TransferSpeedMeter.h"

#include "netkit/NetConfig.h"

namespace Netkit {

void CTransferSpeedMeter::Tick(int64_t now) {
    if (m_lastTickTime == 0) {
        m_lastTickTime = now;
        return;
    }
    if (now == m_lastTickTime)
        return;
    int64_t elapsed = now - m_lastTickTime;
    if (elapsed <= CNetConfig::UdpPacketBoardLongIntervalMs / 5)
        return;
    int64_t sample = m_bytes / elapsed;
    m_speed = m_speed + (sample - m_speed) * 7 / 10;
    m_bytes = 0;
    m_lastTickTime = now;
}

bool CTransferSpeedMeter::IsIdleTooLong(int64_t now) const {
    return now - m_lastActivityTime > 3 * CNetConfig::UdpPacketBoardLongIntervalMs;
}

} // namespace Netkit
