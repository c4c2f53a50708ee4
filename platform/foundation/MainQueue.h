#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Platform {

// The main thread's queue of work. Any thread posts; the shell's loop drains it once per turn on the main
// thread. A post never runs at once, not even on the main thread, so a caller's turn always ends first.
//
// A loop that sleeps between drains is woken through the wake-up hook, which every post and delayed call runs
// on the posting thread once the work is queued.
//
// Delayed calls wait on the queue's own clock: the monotonic clock by default, or a test clock that only
// moves when a test advances it, so nothing in a test sleeps through a delay.
class MainQueue {
public:
    using Work = std::function<void()>;
    using DelayedId = uint64_t;
    // Thread-safe: may run on any thread, at any moment, also while the main thread drains.
    using WakeUp = void (*)();
    // The clock a queue starts with (and goes back to with UseSystemClock).
    static constexpr bool kDefaultUsesTestClock = false;

    static MainQueue& GetInstance();
    // Tests only: nothing queued, nothing delayed, the system clock, and the calling thread becomes the main
    // thread.
    static void ResetInstance();

    // Thread-safe; runs on a later Drain, in the order of posting from one thread.
    void Post(Work work);
    // Thread-safe; runs on the first Drain at or after `seconds` from now on the queue's clock. Calls due at
    // the same time run in the order they were posted. Returns an id for CancelDelayed (0 for empty work).
    DelayedId PostAfter(double seconds, Work work);
    // Thread-safe; false when the call already ran, was cancelled or never existed.
    bool CancelDelayed(DelayedId id);

    // Runs the delayed calls that are due, then what was posted when the drain began; work posted meanwhile
    // waits for the next drain. Returns the number of items run.
    std::size_t Drain();
    // Posted work waiting, not counting delayed calls.
    std::size_t GetPendingCount();
    std::size_t GetDelayedCount();
    // Seconds until the earliest delayed call is due (0 when one is due now), or a negative value when none
    // waits: how long the shell's loop may sleep.
    double GetSecondsUntilNextDelayed();

    // The queue's clock in seconds (an arbitrary origin).
    double Now();
    // Tests only: the clock stops at `seconds` and moves only through AdvanceClock.
    void UseTestClock(double seconds = 0.0);
    // Tests only: moves the test clock on (nothing runs until the next Drain).
    void AdvanceClock(double seconds);
    void UseSystemClock();

    // What wakes the draining loop when work is queued; null: nothing (the loop drains on its own pace).
    void SetWakeUp(WakeUp wakeUp) { m_wakeUp.store(wakeUp); }

    // The thread that drains; the first thread to ask the queue is taken unless set.
    void SetMainThread(std::thread::id id) { m_mainThread = id; }
    bool IsMainThread() const { return std::this_thread::get_id() == m_mainThread; }

private:
    MainQueue();
    double NowLocked() const;
    void Wake() const;

    struct Delayed {
        double due;
        DelayedId id;
        Work work;
    };

    std::mutex m_mutex;
    std::vector<Work> m_pending;
    // Swapped with m_pending by Drain, so a steady stream of posts reuses both buffers.
    std::vector<Work> m_running;
    // Kept sorted by (due, id).
    std::vector<Delayed> m_delayed;
    DelayedId m_nextDelayedId = 1;
    bool m_testClock = kDefaultUsesTestClock;
    double m_testNow = 0.0;
    std::thread::id m_mainThread;
    std::atomic<WakeUp> m_wakeUp{nullptr};
};

} // namespace Platform
