#pragma once

#include <cstdint>

namespace Netkit {

// Per-destination brake of the UDP send queues: bytes sent fill a level that drains by whole elapsed
// seconds at the current rate. It holds a queue back only while CNetConfig::SendBrakeOn is set; the
// bookkeeping runs either way, so switching it on takes effect at once.
class CSendBrake {
public:
    CSendBrake();

    bool BrakeNeeded(int64_t now);
    void Accumulate(int32_t bytes, int64_t now);
    void Drain(int64_t now);
    // rate = max(MinSendSpeed, speed).
    void SetMaxSpeed(int64_t speed);

    int32_t GetLevel() const { return m_level; }
    int64_t GetRate() const { return m_rate; }
    int64_t GetLastTime() const { return m_lastTime; }

private:
    int64_t m_lastTime;
    int64_t m_lastAccumulateTime;
    int32_t m_level;
    int64_t m_rate;
};

// The speed a destination last reported receiving from us (0 = none) and when it arrived.
struct ReceiverSpeedReport {
    int64_t m_speed = 0;
    int64_t m_time = 0;
};

// Derives a destination's maximum send speed from the measured speed and the receiver's report: doubling
// up to 10,485,760 while the receiver keeps up, capped by the report otherwise, never below MinSendSpeed.
void UpdateMaxSpeed(int64_t& maxSendSpeed, int64_t measuredSpeed, int64_t receiverSpeed);
// Forgets a report older than three long intervals.
void ExpireReceiverReport(ReceiverSpeedReport& report, int64_t now);

constexpr int64_t MaxSendSpeedLimit = 10485760;

} // namespace Netkit
