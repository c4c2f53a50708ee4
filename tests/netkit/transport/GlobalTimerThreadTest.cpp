#include "transport/GlobalTimerThread.h"

#include "transport/Semaphore.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

using namespace Netkit;

namespace {

struct Recorder {
    std::vector<int64_t>* runs;
    const int64_t* now;
};

void RecordRun(void* context) {
    Recorder* recorder = static_cast<Recorder*>(context);
    recorder->runs->push_back(*recorder->now);
}

// Restores the clock offset even when an expectation fails.
struct ClockOffsetScope {
    explicit ClockOffsetScope(int64_t offset) { CGlobalTimerThread::SetTestClockOffsetMs(offset); }
    ~ClockOffsetScope() { CGlobalTimerThread::SetTestClockOffsetMs(0); }
};

} // namespace

TEST(GlobalTimerThreadTest, ClockReadsZeroFirstAndFollowsTheOffset) {
    CGlobalTimerThread timer(false);
    EXPECT_EQ(timer.GetElapsedTime(), 0);
    ClockOffsetScope offset(250);
    EXPECT_EQ(timer.GetElapsedTime(), 250);
    EXPECT_GE(timer.RefreshClock(), 250);
}

TEST(GlobalTimerThreadTest, TaskRunsOncePerPassAfterItsDueTime) {
    CGlobalTimerThread timer(false);
    ClockOffsetScope offset(5000);
    std::vector<int64_t> runs;
    int64_t now = 0;
    Recorder recorder{&runs, &now};
    timer.TimerMiniTask_Add(100, &RecordRun, &recorder);
    EXPECT_EQ(timer.GetTaskCount(), 1);

    // Due at its add time, so it runs in the first pass that reads a later time.
    for (int64_t t : {5000, 5001, 5050, 5100, 5101, 5200, 5201}) {
        now = t;
        timer.RunDueTasks(t);
    }
    EXPECT_EQ(runs, (std::vector<int64_t>{5001, 5101, 5201}));

    // After a one-second stall it catches up one interval per pass, not all at once.
    runs.clear();
    now = 6250;
    for (int pass = 0; pass < 12; ++pass)
        timer.RunDueTasks(now);
    // Due times 5300 .. 6200 lie below 6250: ten passes run it, the last two find it caught up.
    EXPECT_EQ(runs.size(), 10u);
}

namespace {

struct Signal {
    Semaphore* semaphore;
    std::atomic<int>* runs;
};

void CountAndSignal(void* context) {
    Signal* signal = static_cast<Signal*>(context);
    if (signal->runs->fetch_add(1) == 2)
        signal->semaphore->Release(1);
}

} // namespace

TEST(GlobalTimerThreadTest, RealThreadRunsTasksAndDestructionDeletesThem) {
    Semaphore semaphore(0, 10);
    std::atomic<int> runs{0};
    Signal signal{&semaphore, &runs};
    {
        CGlobalTimerThread timer;
        timer.TimerMiniTask_Add(1, &CountAndSignal, &signal);
        timer.TimerMiniTask_Add(1000000, &CountAndSignal, &signal);
        semaphore.Wait(Semaphore::Infinite);
        EXPECT_EQ(timer.GetTaskCount(), 2);
    }
    // The timer joined its thread: no task runs any more (the leak checker sees the tasks deleted).
    int after = runs.load();
    EXPECT_GE(after, 3);
    EXPECT_EQ(runs.load(), after);
}

TEST(GlobalTimerThreadTest, KitClockIsMonotonic) {
    int64_t first = KitCurrentTimeMs();
    EXPECT_GE(first, 0);
    EXPECT_GE(KitCurrentTimeMs(), first);
    // Later kit tests move the whole kit clock on instead of sleeping.
    ClockOffsetScope offset(60000);
    EXPECT_GE(KitCurrentTimeMs(), first + 60000);
}
