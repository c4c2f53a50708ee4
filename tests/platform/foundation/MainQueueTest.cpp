/*
 * Checks when work handed to the process-wide main queue runs, and on which thread. Immediate
 * posts and delayed calls both wait for Drain, which runs what is due on the calling thread and
 * returns how many calls it ran. Work added during a drain is left for the following one. The
 * delay tests replace the system clock with one that moves when AdvanceClock is called, so due
 * times are exact and no test sleeps.
 */
#include "platform/foundation/MainQueue.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

TEST(MainQueueTest, APostRunsOnTheNextDrainNeverDuringThePost) {
    Platform::MainQueue& queue = Platform::MainQueue::GetInstance();
    std::vector<int> ran;
    queue.Post([&] {
        ran.push_back(1);
        // Posted while draining: waits for the next drain.
        queue.Post([&] { ran.push_back(3); });
    });
    queue.Post([&] { ran.push_back(2); });
    EXPECT_TRUE(ran.empty());
    // The two outer posts count. The one that the first of them makes during this drain does not,
    // so the next Drain returns 1.
    EXPECT_EQ(queue.Drain(), 2u);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_EQ(queue.Drain(), 1u);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(queue.Drain(), 0u);
}

TEST(MainQueueTest, PostsFromAnotherThreadRunOnTheDrainingThreadInOrder) {
    Platform::MainQueue& queue = Platform::MainQueue::GetInstance();
    EXPECT_TRUE(queue.IsMainThread());
    std::vector<int> ran;
    std::vector<bool> onMain;
    std::thread poster([&] {
        for (int i = 0; i < 200; ++i) {
            // The index is captured by value because the loop has moved on by the time the call
            // runs. The vectors need no lock: they are touched while draining, after the poster
            // has ended.
            queue.Post([&, i] {
                ran.push_back(i);
                onMain.push_back(queue.IsMainThread());
            });
        }
    });
    poster.join();
    queue.Drain();
    ASSERT_EQ(ran.size(), 200u);
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(ran[i], i);
        EXPECT_TRUE(onMain[i]);
    }
}

TEST(MainQueueTest, DelayedCallsRunOnTheFirstDrainAtOrAfterTheirTimeInTimeThenPostingOrder) {
    Platform::MainQueue& queue = Platform::MainQueue::GetInstance();
    // With the clock at 100, "c" is due at 103, "a" and "b" at 101, and "0" at once.
    queue.UseTestClock(100.0);
    std::string ran;
    queue.PostAfter(3.0, [&] { ran += "c"; });
    queue.PostAfter(1.0, [&] { ran += "a"; });
    queue.PostAfter(1.0, [&] { ran += "b"; });
    queue.PostAfter(-5.0, [&] { ran += "0"; }); // a negative delay is due at once, but never during the post
    EXPECT_EQ(ran, "");
    EXPECT_DOUBLE_EQ(queue.GetSecondsUntilNextDelayed(), 0.0);

    struct Step {
        double advance;
        const char* ranAfter;
        double untilNext;
    };
    // Each row builds on the one before. The clock reads 100, 100.999, 101, 102.5 and 112.5, so
    // "c" is 2.0 away in the third row and 0.5 in the fourth. The last row expects -1, the answer
    // when nothing waits.
    const Step steps[] = {
        {0.0, "0", 1.0}, {0.999, "0", 0.001}, {0.001, "0ab", 2.0}, {1.5, "0ab", 0.5}, {10.0, "0abc", -1.0},
    };
    for (const Step& step : steps) {
        queue.AdvanceClock(step.advance);
        queue.Drain();
        EXPECT_EQ(ran, step.ranAfter) << "after advancing " << step.advance;
        EXPECT_NEAR(queue.GetSecondsUntilNextDelayed(), step.untilNext, 1e-9);
    }
    EXPECT_EQ(queue.GetDelayedCount(), 0u);
}

TEST(MainQueueTest, CancelledDelayedCallsNeverRunAndACallCanCancelOrAddOthers) {
    Platform::MainQueue& queue = Platform::MainQueue::GetInstance();
    queue.UseTestClock();
    std::string ran;
    const auto second = queue.PostAfter(2.0, [&] { ran += "second"; });
    queue.PostAfter(1.0, [&] {
        ran += "first,";
        EXPECT_TRUE(queue.CancelDelayed(second));
        // Due at once, but added during the drain: waits for the next one.
        queue.PostAfter(0.0, [&] { ran += "added"; });
    });
    const auto dropped = queue.PostAfter(1.0, [&] { ran += "dropped"; });
    EXPECT_TRUE(queue.CancelDelayed(dropped));
    // A handle works once: the call is already gone, so the second cancel reports false. Zero is
    // what PostAfter returns for a null call, and it names no call either.
    EXPECT_FALSE(queue.CancelDelayed(dropped));
    EXPECT_FALSE(queue.CancelDelayed(0));
    EXPECT_EQ(queue.PostAfter(1.0, nullptr), 0u);

    queue.AdvanceClock(5.0);
    // At 5.0 the calls due at 1.0 and 2.0 are both ready for this drain, but the first cancels the
    // second before its turn comes, so one call is counted.
    EXPECT_EQ(queue.Drain(), 1u);
    EXPECT_EQ(ran, "first,");
    EXPECT_EQ(queue.Drain(), 1u);
    EXPECT_EQ(ran, "first,added");
    EXPECT_EQ(queue.GetDelayedCount(), 0u);
}

TEST(MainQueueTest, TheTestClockStandsStillUntilAdvancedAndTheResetRestoresTheSystemClock) {
    Platform::MainQueue& queue = Platform::MainQueue::GetInstance();
    queue.UseTestClock(7.0);
    EXPECT_DOUBLE_EQ(queue.Now(), 7.0);
    queue.AdvanceClock(-3.0); // the clock never runs backwards
    EXPECT_DOUBLE_EQ(queue.Now(), 7.0);
    queue.AdvanceClock(0.25);
    EXPECT_DOUBLE_EQ(queue.Now(), 7.25);
    bool ran = false;
    queue.PostAfter(1.0, [&] { ran = true; });
    Platform::MainQueue::ResetInstance();
    // The reference taken before the reset is still used here, so the reset has to clear the
    // object in place.
    EXPECT_EQ(queue.GetDelayedCount(), 0u);
    EXPECT_GT(queue.Now(), 0.0);
    EXPECT_LT(queue.GetSecondsUntilNextDelayed(), 0.0);
    queue.Drain();
    EXPECT_FALSE(ran);
}

} // namespace
