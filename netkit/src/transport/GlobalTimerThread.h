#pragma once

#include <atomic>
#include <cstdint>

#include "transport/CriticalSection.h"
#include "transport/Thread.h"
#include "transport/FastMap2.h"

namespace Netkit {

// The process-wide thread that keeps the kit clock and runs short periodic tasks, about once per
// millisecond. Tasks run on the timer thread with the task lock held.
class CGlobalTimerThread {
public:
    typedef void (*TaskFunction)(void* context);

    struct CTask {
        int64_t m_dueTime;
        int64_t m_interval;
        TaskFunction m_function;
        void* m_context;
    };

    // A timer made without its thread keeps a clock that moves only when RefreshClock is called.
    explicit CGlobalTimerThread(bool startThread = true);
    ~CGlobalTimerThread();
    CGlobalTimerThread(const CGlobalTimerThread&) = delete;
    CGlobalTimerThread& operator=(const CGlobalTimerThread&) = delete;

    // Milliseconds since the first reading (which reads 0), plus the test offset.
    int64_t RefreshClock();
    int64_t GetElapsedTime();

    // The task is due at once and runs in the first pass whose clock reading is later; the timer owns it.
    CTask* TimerMiniTask_Add(const int64_t& intervalMs, TaskFunction function, void* context);
    int GetTaskCount();

    // One pass of the timer loop at the given clock reading: every task whose due time is earlier runs
    // once and moves on by one interval.
    void RunDueTasks(int64_t now);

    // Ends the thread for good; the clock then moves only through RefreshClock. For process exit, so no
    // thread is left waking every millisecond while the process tears down. Idempotent; main thread only.
    void StopThread();

    // Moves the whole kit clock forward (or back) for tests; 0 outside tests.
    static void SetTestClockOffsetMs(int64_t offsetMs);
    static int64_t GetTestClockOffsetMs();

private:
    static void TimerLoop(void* self);

    CriticalSection m_taskCs;
    CFastMap2<CTask*, CTask*> m_tasks;
    Thread m_thread;
    std::atomic<bool> m_stop;
    CriticalSection m_clockCs;
    int64_t m_elapsed;
    int64_t m_startTime;
    bool m_clockStarted;
};

// The kit clock: signed milliseconds since the timer thread's first reading. Monotonic.
int64_t KitCurrentTimeMs();

} // namespace Netkit
