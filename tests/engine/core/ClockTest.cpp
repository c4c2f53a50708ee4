/*
 * Checks a clock whose time source is static: it follows the system time, optionally shifted, or
 * stands still at a set value. The static calls also affect Clock objects that already exist, and
 * under a frozen clock Sleep advances the time instead of waiting.
 */
#include "engine/core/Clock.h"

#include <gtest/gtest.h>

#include <ctime>
#include <thread>

namespace {

class ClockTest : public testing::Test {
protected:
};

TEST_F(ClockTest, ReadsTheSystemClockByDefault) {
    Engine::Clock clock;
    // std::time drops the fraction of the second, so a clock read afterwards cannot be lower.
    const double before = static_cast<double>(std::time(nullptr));
    const double seconds = clock.GetSeconds();
    EXPECT_GE(seconds, before);
    EXPECT_LT(seconds, before + 5.0);

    const double start = clock.GetSeconds();
    clock.Sleep(10);
    EXPECT_GE(clock.GetSeconds() - start, 0.01);
}

TEST_F(ClockTest, FrozenTimeMovesOnlyWhenAdvancedOrSleptThrough) {
    Engine::Clock::SetTestTime(100.0);
    Engine::Clock clock;
    EXPECT_EQ(clock.GetSeconds(), 100.0);
    EXPECT_EQ(clock.GetSeconds(), 100.0);

    Engine::Clock::AdvanceTestTime(2.5);
    EXPECT_EQ(clock.GetSeconds(), 102.5);

    // An hour's sleep returns at once under a frozen clock (or this test would time out).
    clock.Sleep(3600 * 1000);
    // The sleep is given in milliseconds, the time in seconds: 102.5 + 3,600 = 3,702.5.
    EXPECT_DOUBLE_EQ(clock.GetSeconds(), 3702.5);
    clock.Sleep(0);
    EXPECT_DOUBLE_EQ(clock.GetSeconds(), 3702.5);

    Engine::Clock::UseSystemTime();
    EXPECT_GT(clock.GetSeconds(), 1e9);
}

TEST_F(ClockTest, AnOffsetShiftsTheSystemClock) {
    Engine::Clock clock;
    const double before = clock.GetSeconds();
    Engine::Clock::AdvanceTestTime(86400.0);
    const double shifted = clock.GetSeconds();
    EXPECT_GE(shifted - before, 86400.0);
    EXPECT_LT(shifted - before, 86400.0 + 60.0);
}

TEST_F(ClockTest, AWorkerWaitingForADeadlineFinishesUnderAFrozenClock) {
    Engine::Clock::SetTestTime(0.0);
    bool reached = false;
    std::thread worker([&reached] {
        Engine::Clock clock;
        const double deadline = clock.GetSeconds() + 30.0;
        // Each sleep moves the frozen time on by 0.1 s, so the 30 s pass in about 300 quick
        // rounds.
        while (clock.GetSeconds() < deadline) {
            clock.Sleep(100);
        }
        reached = true;
    });
    // Joining first makes the plain bool readable here without a race.
    worker.join();
    EXPECT_TRUE(reached);
    EXPECT_GE(Engine::Clock().GetSeconds(), 30.0);
}

TEST_F(ClockTest, CopiesOwnTheirOwnPrivatePart) {
    Engine::Clock::SetTestTime(7.0);
    Engine::Clock original;
    Engine::Clock copy(original);
    Engine::Clock assigned;
    assigned = copy;
    EXPECT_EQ(copy.GetSeconds(), 7.0);
    EXPECT_EQ(assigned.GetSeconds(), 7.0);
}

} // namespace
