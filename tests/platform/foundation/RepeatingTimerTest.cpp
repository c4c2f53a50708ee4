#include "platform/foundation/RepeatingTimer.h"
#include "platform/foundation/WallClock.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Platform::RepeatingTimer;
using Platform::WallClock;

TEST(RepeatingTimerTest, FiresOncePerDueTurnAndCountsFromTheFiring) {
    WallClock::SetTestTime(1000.0);
    RepeatingTimer timer;
    std::vector<double> firings;
    ASSERT_TRUE(timer.Start(300.0, [&] { firings.push_back(WallClock::Now()); }));
    const struct {
        double now;
        std::size_t fired;
    } steps[] = {
        {1000.0, 0}, {1299.0, 0}, {1300.0, 1}, {1300.0, 0}, {2500.0, 1}, {2799.0, 0}, {2800.0, 1},
    };
    for (const auto& step : steps) {
        WallClock::SetTestTime(step.now);
        EXPECT_EQ(RepeatingTimer::FireDueTimers(), step.fired) << step.now;
    }
    EXPECT_EQ(firings, (std::vector<double>{1300.0, 2500.0, 2800.0}));
    EXPECT_EQ(timer.GetNextFireTime(), 3100.0);
}

TEST(RepeatingTimerTest, StartCanFireAtOnceAndStopEndsIt) {
    WallClock::SetTestTime(50.0);
    RepeatingTimer timer;
    int count = 0;
    EXPECT_FALSE(timer.Start(0.0, [&] { ++count; })) << "no interval";
    EXPECT_FALSE(timer.Start(-1.0, [&] { ++count; }));
    EXPECT_FALSE(timer.IsRunning());
    ASSERT_TRUE(timer.Start(
        10.0, [&] { ++count; }, true));
    EXPECT_EQ(count, 1);
    EXPECT_EQ(RepeatingTimer::GetRunningCount(), 1u);
    timer.Stop();
    WallClock::SetTestTime(100.0);
    EXPECT_EQ(RepeatingTimer::FireDueTimers(), 0u);
    EXPECT_EQ(count, 1);
    timer.Fire();
    EXPECT_EQ(count, 1) << "a stopped timer does not fire by hand either";
    EXPECT_EQ(RepeatingTimer::GetRunningCount(), 0u);
}

TEST(RepeatingTimerTest, CallbacksMayStopOrDestroyTimersOfTheSameTurn) {
    WallClock::SetTestTime(0.0);
    auto second = std::make_unique<RepeatingTimer>();
    RepeatingTimer first;
    int secondFired = 0;
    int firstFired = 0;
    first.Start(1.0, [&] {
        ++firstFired;
        second.reset();
        first.Stop();
    });
    second->Start(1.0, [&] { ++secondFired; });
    WallClock::SetTestTime(5.0);
    EXPECT_EQ(RepeatingTimer::FireDueTimers(), 1u);
    EXPECT_EQ(firstFired, 1);
    EXPECT_EQ(secondFired, 0);
    EXPECT_FALSE(first.IsRunning());
    EXPECT_EQ(RepeatingTimer::GetRunningCount(), 0u);
}

} // namespace
