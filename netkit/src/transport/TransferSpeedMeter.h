#pragma once

#include <cstdint>

namespace Netkit {

// Smoothed transfer speed in bytes per millisecond: the owner counts bytes and activity directly, Tick
// folds the bytes into the speed at most every long interval / 5.
class CTransferSpeedMeter {
public:
    void Tick(int64_t now);
    bool IsIdleTooLong(int64_t now) const;

    // The owner adds to the count and stamps the activity on every datagram.
    void Count(int64_t bytes, int64_t now) {
        m_bytes += bytes;
        m_lastActivityTime = now;
    }

    int64_t m_speed = 0;
    int64_t m_bytes = 0;
    int64_t m_lastTickTime = 0;
    int64_t m_lastActivityTime = 0;
};

} // namespace Netkit
