/*
 * Checks a repeating timer that runs on the main queue's clock and fires while the queue drains.
 * Each test sets the clock, starts timers, then moves time forward and drains. The next firing is
 * counted from the last actual one, so a late drain causes one firing and not a burst. Stopping,
 * restarting and destroying timers from within callbacks is covered too.
 */
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/RepeatingTimer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Platform::MainQueue;
using Platform::RepeatingTimer;

TEST(RepeatingTimerTest, FiresOneIntervalAfterItsLastFiringOnTheQueueClock) {
    MainQueue& queue = MainQueue::GetInstance();
    queue.UseTestClock(1000.0);
    RepeatingTimer timer;
    std::vector<double> firings;
    ASSERT_TRUE(timer.Start(300.0, [&] { firings.push_back(queue.Now()); }));
    // Steps of the clock, each followed by a drain.
    const struct {
        double advance;
        std::size_t firedSoFar;
    } steps[] = {{0.0, 0}, {299.0, 0}, {1.0, 1}, {0.0, 1}, {1200.0, 2}, {299.0, 2}, {1.0, 3}};
    // Started at 1000, the timer first fires at 1300. The jump of 1200 passes several intervals
    // but gives a single firing at 2500, and the next one is due 300 later, at 2800.
    for (const auto& step : steps) {
        queue.AdvanceClock(step.advance);
        queue.Drain();
        EXPECT_EQ(firings.size(), step.firedSoFar) << queue.Now();
    }
    EXPECT_EQ(firings, (std::vector<double>{1300.0, 2500.0, 2800.0}));
    EXPECT_EQ(timer.GetNextFireTime(), 3100.0);
}

TEST(RepeatingTimerTest, StartCanFireAtOnceAndStopEndsIt) {
    MainQueue& queue = MainQueue::GetInstance();
    queue.UseTestClock(50.0);
    RepeatingTimer timer;
    int count = 0;
    EXPECT_FALSE(timer.Start(0.0, [&] { ++count; })) << "no interval";
    EXPECT_FALSE(timer.Start(-1.0, [&] { ++count; }));
    EXPECT_FALSE(timer.Start(1.0, nullptr));
    EXPECT_FALSE(timer.IsRunning());
    // The last argument makes Start itself fire, so the count is 1 before any drain. The next
    // firing is one interval on, at 50 + 10 = 60.
    ASSERT_TRUE(timer.Start(
        10.0, [&] { ++count; }, true));
    EXPECT_EQ(count, 1);
    EXPECT_EQ(timer.GetNextFireTime(), 60.0);
    EXPECT_EQ(RepeatingTimer::GetRunningCount(), 1u);
    timer.Stop();
    queue.AdvanceClock(100.0);
    queue.Drain();
    EXPECT_EQ(count, 1);
    timer.Fire();
    EXPECT_EQ(count, 1) << "a stopped timer does not fire by hand either";
    EXPECT_EQ(RepeatingTimer::GetRunningCount(), 0u);
    EXPECT_EQ(queue.GetDelayedCount(), 0u);
}

TEST(RepeatingTimerTest, CallbacksMayStopRestartOrDestroyTimers) {
    MainQueue& queue = MainQueue::GetInstance();
    queue.UseTestClock(0.0);
    auto doomed = std::make_unique<RepeatingTimer>();
    RepeatingTimer stopper;
    RepeatingTimer restarter;
    int doomedFired = 0;
    int stopperFired = 0;
    int restarted = 0;
    doomed->Start(2.0, [&] { ++doomedFired; });
    stopper.Start(1.0, [&] {
        ++stopperFired;
        // At 1.0 this destroys a timer due at 2.0. Its pending call has to go with it, or the
        // later drain at 11.0 would reach a dead object.
        doomed.reset();
        stopper.Stop();
    });
    // The callback replaces itself while it is still running. The new interval counts from 1.0, so
    // the restarted timer is due at 6.0 and fires once at 11.0.
    restarter.Start(1.0, [&] { restarter.Start(5.0, [&] { ++restarted; }); });
    queue.AdvanceClock(1.0);
    queue.Drain();
    queue.AdvanceClock(10.0);
    queue.Drain();
    EXPECT_EQ(stopperFired, 1);
    EXPECT_EQ(doomedFired, 0);
    EXPECT_FALSE(stopper.IsRunning());
    EXPECT_EQ(restarted, 1);
    EXPECT_EQ(restarter.GetInterval(), 5.0);
    EXPECT_EQ(RepeatingTimer::GetRunningCount(), 1u);
}

} // namespace
