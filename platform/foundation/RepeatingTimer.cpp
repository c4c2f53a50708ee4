/*
 * Chains one delayed main-queue call after another: Start sets the state, Schedule queues the next
 * call, and Fire queues its successor and then runs the callback. Stop cancels the queued call and
 * zeroes the token, so a call that still gets through finds no match and returns.
 */
#include "platform/foundation/RepeatingTimer.h"

#include "platform/foundation/MainQueue.h"

namespace Platform {
namespace {

std::size_t& RunningRepeatingTimerCount() {
    static std::size_t count = 0;
    return count;
}

} // namespace

RepeatingTimer::~RepeatingTimer() {
    Stop();
}

bool RepeatingTimer::Start(double interval, Callback callback, bool fireNow) {
    Stop();
    // Written as a negated comparison so that NaN is refused as well.
    if (!(interval > 0.0) || !callback) {
        return false;
    }
    m_interval = interval;
    m_callback = std::move(callback);
    m_running = true;
    ++RunningRepeatingTimerCount();
    if (fireNow) {
        Fire();
    } else {
        Schedule();
    }
    return true;
}

void RepeatingTimer::Stop() {
    if (!m_running) {
        return;
    }
    m_running = false;
    --RunningRepeatingTimerCount();
    if (m_token) {
        *m_token = 0;
        m_token.reset();
    }
    if (m_delayedId != 0) {
        MainQueue::GetInstance().CancelDelayed(m_delayedId);
        m_delayedId = 0;
    }
}

void RepeatingTimer::Schedule() {
    MainQueue& queue = MainQueue::GetInstance();
    if (m_delayedId != 0) {
        queue.CancelDelayed(m_delayedId);
    }
    m_next = queue.Now() + m_interval;
    // The queued call holds only the token: a stopped or destroyed timer zeroes it.
    static uint64_t s_nextTimerToken = 1;
    m_token = std::make_shared<uint64_t>(s_nextTimerToken++);
    std::weak_ptr<uint64_t> token = m_token;
    const uint64_t expected = *m_token;
    RepeatingTimer* self = this;
    m_delayedId = queue.PostAfter(m_interval, [self, token, expected] {
        auto live = token.lock();
        if (!live || *live != expected) {
            return;
        }
        // This call is already running, so its id is cleared before Schedule could try to cancel
        // it.
        self->m_delayedId = 0;
        self->Fire();
    });
}

void RepeatingTimer::Fire() {
    if (!m_running) {
        return;
    }
    // Queued before the callback runs, so that a Stop inside the callback cancels it. No member is
    // touched after the callback, which may have destroyed the timer.
    Schedule();
    // A copy: the callback may restart this timer with another callback, or destroy it.
    Callback callback = m_callback;
    callback();
}

std::size_t RepeatingTimer::GetRunningCount() {
    return RunningRepeatingTimerCount();
}

} // namespace Platform
