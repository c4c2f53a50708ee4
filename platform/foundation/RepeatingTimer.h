#pragma once

#include <cstdint>
#include <functional>

namespace Platform {

// A timer of the main loop that fires every `interval` seconds of wall time (Platform::WallClock, so tests
// set the time instead of waiting). The main loop calls FireDueTimers once per turn; a timer fires at most
// once per call, however many periods were missed, and its next time is one interval after the firing.
// Main thread only. Stopping or destroying a timer inside its own callback is allowed.
class RepeatingTimer {
public:
    using Callback = std::function<void()>;

    RepeatingTimer() = default;
    ~RepeatingTimer();
    RepeatingTimer(const RepeatingTimer&) = delete;
    RepeatingTimer& operator=(const RepeatingTimer&) = delete;

    // (Re)starts the timer; with `fireNow` the callback runs at once, inside this call. An interval not
    // above 0 refuses (false) and leaves the timer stopped.
    bool Start(double interval, Callback callback, bool fireNow = false);
    void Stop();
    bool IsRunning() const { return m_running; }
    double GetInterval() const { return m_interval; }
    // The wall time of the next firing (0 when stopped).
    double GetNextFireTime() const { return m_running ? m_next : 0.0; }
    // Runs the callback now and counts the next interval from now; nothing when stopped.
    void Fire();

    // Runs every running timer whose time has come; returns how many fired.
    static std::size_t FireDueTimers();
    static std::size_t GetRunningCount();

private:
    double m_interval = 0.0;
    double m_next = 0.0;
    bool m_running = false;
    Callback m_callback;
    // Changes with every start and stop, so a firing notices that its callback stopped or restarted it.
    std::uint64_t m_generation = 0;
};

} // namespace Platform
