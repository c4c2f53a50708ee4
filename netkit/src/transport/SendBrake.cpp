/*
 * Tracks unsent credit per destination as a byte level: Accumulate raises it, Drain lowers it by
 * elapsed time, and BrakeNeeded drains before testing whether anything is left. Times are in
 * milliseconds and rates in bytes per second. The free functions work out a speed limit from
 * measurements and receiver reports.
 */
#include "transport/SendBrake.h"

#include "netkit/KitAssert.h"
#include "netkit/NetConfig.h"

namespace Netkit {

CSendBrake::CSendBrake()
    : m_lastTime(0), m_lastAccumulateTime(0), m_level(0), m_rate(CNetConfig::MinSendSpeed) {}

void CSendBrake::Drain(int64_t now) {
    // Zero means no earlier call, so the first one only records the time.
    if (m_lastTime != 0) {
        // Only whole elapsed seconds drain.
        int64_t drained = ((now - m_lastTime) / 1000) * static_cast<int32_t>(m_rate);
        // With 2500 ms elapsed, two seconds' worth of the rate is taken off; the 64-bit result is
        // then clamped to 0..INT32_MAX.
        int64_t level = static_cast<int64_t>(m_level) - drained;
        m_level = level < 0 ? 0 : static_cast<int32_t>(level > INT32_MAX ? INT32_MAX : level);
    }
    m_lastTime = now;
}

bool CSendBrake::BrakeNeeded(int64_t now) {
    // Further sends in the same millisecond as the last accumulation are not held back.
    if (!CNetConfig::SendBrakeOn || now == m_lastAccumulateTime)
        return false;
    Drain(now);
    NETKIT_ASSERT("SendBrake", CNetConfig::UdpPacketBoardLongIntervalMs >= 1000);
    return m_level > 0;
}

void CSendBrake::Accumulate(int32_t bytes, int64_t now) {
    m_lastAccumulateTime = now;
    int64_t level = static_cast<int64_t>(m_level) + bytes;
    m_level = level > INT32_MAX ? INT32_MAX : static_cast<int32_t>(level < 0 ? 0 : level);
    NETKIT_ASSERT("SendBrake", CNetConfig::UdpPacketBoardLongIntervalMs >= 1);
    Drain(now);
}

void CSendBrake::SetMaxSpeed(int64_t speed) {
    m_rate = speed > CNetConfig::MinSendSpeed ? speed : CNetConfig::MinSendSpeed;
}

void UpdateMaxSpeed(int64_t& maxSendSpeed, int64_t measuredSpeed, int64_t receiverSpeed) {
    int64_t cap = receiverSpeed != 0 ? receiverSpeed : MaxSendSpeedLimit;
    // With a report of 1,000,000, a measured 1,400,000 gives 980,000 and the limit doubles;
    // 1,500,000 gives 1,050,000 and the limit drops to the report.
    if (measuredSpeed * 7 / 10 <= cap) {
        int64_t doubled = maxSendSpeed * 2;
        maxSendSpeed = doubled < MaxSendSpeedLimit ? doubled : MaxSendSpeedLimit;
    } else {
        maxSendSpeed = cap;
    }
    // Applied last, so even a very low report cannot push the limit under the minimum.
    if (maxSendSpeed < CNetConfig::MinSendSpeed)
        maxSendSpeed = CNetConfig::MinSendSpeed;
}

void ExpireReceiverReport(ReceiverSpeedReport& report, int64_t now) {
    if (report.m_time == 0)
        report.m_time = now;
    if (now - report.m_time > 3 * CNetConfig::UdpPacketBoardLongIntervalMs) {
        // UpdateMaxSpeed takes 0 as no report and falls back to MaxSendSpeedLimit as the cap.
        report.m_speed = 0;
        report.m_time = now;
    }
}

} // namespace Netkit
