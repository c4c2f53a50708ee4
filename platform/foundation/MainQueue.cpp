/*
 * Holds work handed in by several threads until one thread drains it. Immediate work sits in a
 * plain vector and delayed work in another sorted by due time, both guarded by one mutex. That
 * mutex is released before the wake-up hook or a work item is called, so either may call back into
 * the queue. A drain runs the due delayed calls first and then the posted batch. Due times are
 * absolute readings of a clock that tests can replace.
 */
#include "platform/foundation/MainQueue.h"

#include <algorithm>
#include <chrono>
#include <new>

namespace Platform {

MainQueue::MainQueue() : m_mainThread(std::this_thread::get_id()) {}

MainQueue& MainQueue::GetInstance() {
    static MainQueue queue;
    return queue;
}

void MainQueue::ResetInstance() {
    // Rebuilding in place keeps references from GetInstance usable. It also restarts delayed ids
    // at 1 and drops the wake-up hook. No other thread may use the queue meanwhile, because its
    // mutex is destroyed too.
    MainQueue& queue = GetInstance();
    queue.~MainQueue();
    new (&queue) MainQueue();
}

void MainQueue::Post(Work work) {
    if (!work) {
        return;
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_pending.push_back(std::move(work));
    }
    Wake();
}

MainQueue::DelayedId MainQueue::PostAfter(double seconds, Work work) {
    if (!work) {
        return 0;
    }
    DelayedId id = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // A negative delay counts as zero. With entries due at 1, 2 and 5, a new one due at 2 goes
        // between 2 and 5.
        const double due = NowLocked() + std::max(0.0, seconds);
        id = m_nextDelayedId++;
        // Insert after every call due at the same time or earlier, so equal times keep their posting order.
        const auto place =
            std::upper_bound(m_delayed.begin(), m_delayed.end(), due,
                             [](double time, const Delayed& entry) { return time < entry.due; });
        m_delayed.insert(place, Delayed{due, id, std::move(work)});
    }
    // A loop asleep until its next delayed call learns of an earlier one.
    Wake();
    return id;
}

void MainQueue::Wake() const {
    // Loaded once, so the pointer tested is the pointer called even if another thread changes the
    // hook in between.
    if (const WakeUp wakeUp = m_wakeUp.load()) {
        wakeUp();
    }
}

bool MainQueue::CancelDelayed(DelayedId id) {
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = std::find_if(m_delayed.begin(), m_delayed.end(),
                                    [id](const Delayed& entry) { return entry.id == id; });
    if (found == m_delayed.end()) {
        return false;
    }
    m_delayed.erase(found);
    return true;
}

std::size_t MainQueue::Drain() {
    std::size_t count = 0;
    // Delayed calls one at a time: a call may cancel or add others, and one it adds that is due already
    // still waits for the next drain.
    std::vector<DelayedId> dueIds;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const double now = NowLocked();
        for (const Delayed& entry : m_delayed) {
            // The list is sorted by due time, so the first entry not yet due ends the scan.
            if (entry.due > now) {
                break;
            }
            dueIds.push_back(entry.id);
        }
    }
    for (const DelayedId id : dueIds) {
        Work work;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            const auto found = std::find_if(m_delayed.begin(), m_delayed.end(),
                                            [id](const Delayed& entry) { return entry.id == id; });
            if (found == m_delayed.end()) {
                // Cancelled since the ids were collected, by an earlier call of this drain or by
                // another thread.
                continue;
            }
            work = std::move(found->work);
            // Removed before it runs, so a call cancelling its own id gets false, and no iterator
            // is held while the work changes m_delayed.
            m_delayed.erase(found);
        }
        work();
        ++count;
    }

    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_pending.empty()) {
            return count;
        }
        // Work posted by the delayed calls above is already in m_pending and runs in this drain.
        // Posts made by the loop below land in the swapped-in empty buffer and wait, so work that
        // reposts itself cannot keep the drain going.
        m_running.swap(m_pending);
    }
    count += m_running.size();
    for (Work& work : m_running) {
        work();
    }
    m_running.clear();
    return count;
}

std::size_t MainQueue::GetPendingCount() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_pending.size();
}

std::size_t MainQueue::GetDelayedCount() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_delayed.size();
}

double MainQueue::GetSecondsUntilNextDelayed() {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_delayed.empty()) {
        return -1.0;
    }
    // An overdue call gives 0, since a negative result means that nothing waits.
    return std::max(0.0, m_delayed.front().due - NowLocked());
}

double MainQueue::Now() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return NowLocked();
}

// The caller holds m_mutex, which guards the test clock's fields and is not recursive.
double MainQueue::NowLocked() const {
    if (m_testClock) {
        return m_testNow;
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void MainQueue::UseTestClock(double seconds) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_testClock = true;
    m_testNow = seconds;
}

void MainQueue::AdvanceClock(double seconds) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_testClock && seconds > 0.0) {
        m_testNow += seconds;
    }
}

// Due times already queued are not converted when the clock changes; they are compared with the
// new clock's readings as they stand.
void MainQueue::UseSystemClock() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_testClock = kDefaultUsesTestClock;
}

} // namespace Platform
