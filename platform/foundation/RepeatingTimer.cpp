#include "platform/foundation/RepeatingTimer.h"

#include "platform/foundation/WallClock.h"

#include <algorithm>
#include <vector>

namespace Platform {
namespace {

// The running timers; a timer adds itself on start and removes itself on stop and destruction.
std::vector<RepeatingTimer*>& RunningRepeatingTimers() {
    static std::vector<RepeatingTimer*> timers;
    return timers;
}

void ForgetRepeatingTimer(RepeatingTimer* timer) {
    auto& timers = RunningRepeatingTimers();
    timers.erase(std::remove(timers.begin(), timers.end(), timer), timers.end());
}

} // namespace

RepeatingTimer::~RepeatingTimer() {
    ForgetRepeatingTimer(this);
}

bool RepeatingTimer::Start(double interval, Callback callback, bool fireNow) {
    Stop();
    if (!(interval > 0.0) || !callback) {
        return false;
    }
    m_interval = interval;
    m_callback = std::move(callback);
    m_running = true;
    ++m_generation;
    m_next = WallClock::Now() + interval;
    RunningRepeatingTimers().push_back(this);
    if (fireNow) {
        Fire();
    }
    return true;
}

void RepeatingTimer::Stop() {
    if (m_running) {
        m_running = false;
        ++m_generation;
        ForgetRepeatingTimer(this);
    }
}

void RepeatingTimer::Fire() {
    if (!m_running) {
        return;
    }
    m_next = WallClock::Now() + m_interval;
    // A copy: the callback may restart this timer with another callback.
    Callback callback = m_callback;
    callback();
}

std::size_t RepeatingTimer::FireDueTimers() {
    const double now = WallClock::Now();
    // A copy: callbacks may start, stop or destroy timers.
    const std::vector<RepeatingTimer*> snapshot = RunningRepeatingTimers();
    std::size_t fired = 0;
    for (RepeatingTimer* timer : snapshot) {
        auto& live = RunningRepeatingTimers();
        if (std::find(live.begin(), live.end(), timer) == live.end()) {
            continue;
        }
        if (timer->m_running && timer->m_next <= now) {
            timer->Fire();
            ++fired;
        }
    }
    return fired;
}

std::size_t RepeatingTimer::GetRunningCount() {
    return RunningRepeatingTimers().size();
}

} // namespace Platform
