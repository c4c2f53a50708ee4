#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

namespace Platform {

// A timer of the main loop: fires every `interval` seconds of the main queue's clock, as a delayed call of
// Platform::MainQueue (so tests advance the queue's clock and drain instead of waiting). The next firing
// is one interval after the previous one ran. Main thread only. Stopping, restarting or destroying a timer
// inside its own callback is allowed.
class RepeatingTimer {
public:
    using Callback = std::function<void()>;

    RepeatingTimer() = default;
    ~RepeatingTimer();
    RepeatingTimer(const RepeatingTimer&) = delete;
    RepeatingTimer& operator=(const RepeatingTimer&) = delete;

    // (Re)starts the timer; with `fireNow` the callback runs at once, inside this call. An interval not
    // above 0 or an empty callback refuses (false) and leaves the timer stopped.
    bool Start(double interval, Callback callback, bool fireNow = false);
    void Stop();
    bool IsRunning() const { return m_running; }
    double GetInterval() const { return m_interval; }
    // The queue-clock time of the next firing (0 when stopped).
    double GetNextFireTime() const { return m_running ? m_next : 0.0; }
    // Runs the callback now and counts the next interval from now; nothing when stopped.
    void Fire();

    // Timers running in the process.
    static std::size_t GetRunningCount();

private:
    void Schedule();

    double m_interval = 0.0;
    double m_next = 0.0;
    bool m_running = false;
    Callback m_callback;
    uint64_t m_delayedId = 0;
    // Shared with the queued call, which finds the timer gone or restarted through it.
    std::shared_ptr<uint64_t> m_token;
};

} // namespace Platform
