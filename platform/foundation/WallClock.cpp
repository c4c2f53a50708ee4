/*
 * Answers wall time from the system clock, or from a fixed value once a test sets one, and lets
 * threads sleep until that changes. All calls but the monotonic one share a single process-wide
 * state under its mutex. Whoever changes it bumps the generation under the lock and signals
 * afterwards; a waiter returns once the generation differs from the one it saw on entry.
 */
#include "platform/foundation/WallClock.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace Platform {
namespace {

struct WallClockState {
    std::mutex mutex;
    std::condition_variable changed;
    bool frozen = false;
    double frozenSeconds = 0.0;
    // A counter rather than a flag: each waiter compares it with its own starting value, so one
    // change wakes them all and nobody has to reset it.
    std::uint64_t generation = 0;
};

WallClockState& ClockState() {
    static WallClockState state;
    return state;
}

} // namespace

double WallClock::Now() {
    WallClockState& state = ClockState();
    {
        std::lock_guard<std::mutex> lock(state.mutex);
        if (state.frozen) {
            return state.frozenSeconds;
        }
    }
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

double WallClock::MonotonicSeconds() {
    // Ignores the frozen time, so frame times keep advancing while a test holds the wall clock.
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void WallClock::SetTestTime(double seconds) {
    WallClockState& state = ClockState();
    {
        std::lock_guard<std::mutex> lock(state.mutex);
        state.frozen = true;
        state.frozenSeconds = seconds;
        ++state.generation;
    }
    state.changed.notify_all();
}

void WallClock::UseSystemTime() {
    WallClockState& state = ClockState();
    {
        std::lock_guard<std::mutex> lock(state.mutex);
        state.frozen = false;
        ++state.generation;
    }
    state.changed.notify_all();
}

void WallClock::WaitForChange(double seconds) {
    WallClockState& state = ClockState();
    std::unique_lock<std::mutex> lock(state.mutex);
    const std::uint64_t start = state.generation;
    // The predicate filters out spurious wake-ups. A zero or negative wait becomes 0 and returns
    // without sleeping.
    state.changed.wait_for(lock, std::chrono::duration<double>(seconds > 0 ? seconds : 0),
                           [&] { return state.generation != start; });
}

void WallClock::NotifyWaiters() {
    WallClockState& state = ClockState();
    {
        std::lock_guard<std::mutex> lock(state.mutex);
        ++state.generation;
    }
    state.changed.notify_all();
}

} // namespace Platform
