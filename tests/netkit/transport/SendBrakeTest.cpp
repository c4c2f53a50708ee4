#include "netkit/NetConfig.h"
#include "transport/SendBrake.h"
#include "transport/TransferSpeedMeter.h"

#include <gtest/gtest.h>

using namespace Netkit;

namespace {

// Switches the brake on for one test.
class BrakeOn {
public:
    BrakeOn() : m_old(CNetConfig::SendBrakeOn) { CNetConfig::SendBrakeOn = true; }
    ~BrakeOn() { CNetConfig::SendBrakeOn = m_old; }

private:
    bool m_old;
};

} // namespace

TEST(SendBrake, OffSwitchNeverBrakes) {
    CSendBrake brake;
    brake.Accumulate(1000000, 10);
    EXPECT_GT(brake.GetLevel(), 0);
    EXPECT_FALSE(brake.BrakeNeeded(11));
    EXPECT_EQ(5120, brake.GetRate());
}

TEST(SendBrake, DrainsOnlyWholeSeconds) {
    BrakeOn on;
    struct Case {
        int64_t after;
        bool braked;
        int32_t level;
    } cases[] = {{1999, true, 10000 - 5120}, {2000, false, 0}, {999, true, 10000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after);
        CSendBrake brake;
        brake.Accumulate(10000, 5000);
        EXPECT_EQ(10000, brake.GetLevel());
        EXPECT_EQ(c.braked, brake.BrakeNeeded(5000 + c.after));
        EXPECT_EQ(c.level, brake.GetLevel());
    }
}

// The drain is whole seconds times the rate the brake holds, not the minimum rate it starts with.
TEST(SendBrake, DrainsAtItsOwnRateForEachWholeSecond) {
    BrakeOn on;
    struct Case {
        int64_t rate;
        int64_t after;
        int32_t level;
    } cases[] = {{6000, 1000, 30000 - 6000},
                 {6000, 2999, 30000 - 12000},
                 {7000, 4500, 30000 - 28000},
                 {7000, 5000, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after);
        CSendBrake brake;
        brake.SetMaxSpeed(c.rate);
        brake.Accumulate(30000, 5000);
        EXPECT_EQ(c.level > 0, brake.BrakeNeeded(5000 + c.after));
        EXPECT_EQ(c.level, brake.GetLevel());
    }
}

TEST(SendBrake, SameMillisecondAsAccumulateAndFrequentDrains) {
    BrakeOn on;
    CSendBrake brake;
    brake.Accumulate(100, 7000);
    EXPECT_FALSE(brake.BrakeNeeded(7000));
    EXPECT_EQ(100, brake.GetLevel());
    // Draining twice a second moves the last time on each time, so nothing ever drains.
    for (int64_t t = 7500; t < 12000; t += 500)
        EXPECT_TRUE(brake.BrakeNeeded(t));
    brake.SetMaxSpeed(10);
    EXPECT_EQ(5120, brake.GetRate());
    brake.SetMaxSpeed(100000);
    EXPECT_EQ(100000, brake.GetRate());
}

TEST(TransferSpeedMeter, SmoothsSamplesOverLongEnoughTicks) {
    CTransferSpeedMeter meter;
    meter.Tick(1000);
    EXPECT_EQ(1000, meter.m_lastTickTime);
    meter.Count(5000, 1500);
    meter.Tick(1200);
    EXPECT_EQ(1000, meter.m_lastTickTime) << "200 ms is not enough";
    EXPECT_EQ(0, meter.m_speed);
    meter.Tick(2000);
    EXPECT_EQ(3, meter.m_speed);
    EXPECT_EQ(0, meter.m_bytes);
    EXPECT_EQ(2000, meter.m_lastTickTime);
    EXPECT_FALSE(meter.IsIdleTooLong(1500 + 3000));
    EXPECT_TRUE(meter.IsIdleTooLong(1500 + 3001));

    // Each tick moves the speed seven tenths of the way from where it was to the new sample.
    meter.Count(1000000, 2500);
    meter.Tick(3000);
    EXPECT_EQ(3 + (1000 - 3) * 7 / 10, meter.m_speed);
    meter.Tick(4000);
    EXPECT_EQ(700 - 700 * 7 / 10, meter.m_speed) << "a silent second";
    meter.Count(625000, 4100);
    meter.Tick(5250);
    EXPECT_EQ(210 + (500 - 210) * 7 / 10, meter.m_speed) << "500 bytes a millisecond over 1250 ms";
}

TEST(SendBrake, MaximumSpeedFollowsTheReceiver) {
    int64_t maximum = 10485760;
    UpdateMaxSpeed(maximum, 10, 5);
    EXPECT_EQ(5120, maximum);
    int64_t steps[] = {10240, 20480, 40960};
    for (int64_t expected : steps) {
        UpdateMaxSpeed(maximum, 10, 0);
        EXPECT_EQ(expected, maximum);
    }
    maximum = 8000000;
    UpdateMaxSpeed(maximum, 0, 0);
    EXPECT_EQ(10485760, maximum);
    // The receiver keeps up while seven tenths of the measured speed reach its report; above that the report
    // caps the speed.
    struct Case {
        int64_t measured;
        int64_t receiver;
        int64_t maximum;
    } cases[] = {{80000, 60000, 40000}, {85715, 60000, 40000}, {85716, 60000, 60000}, {100000, 60000, 60000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.measured);
        maximum = 20000;
        UpdateMaxSpeed(maximum, c.measured, c.receiver);
        EXPECT_EQ(c.maximum, maximum);
    }

    ReceiverSpeedReport report;
    report.m_speed = 777;
    ExpireReceiverReport(report, 100);
    EXPECT_EQ(100, report.m_time);
    ExpireReceiverReport(report, 3100);
    EXPECT_EQ(777, report.m_speed);
    ExpireReceiverReport(report, 3101);
    EXPECT_EQ(0, report.m_speed);
    EXPECT_EQ(3101, report.m_time);
}
