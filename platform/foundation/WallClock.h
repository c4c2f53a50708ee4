#pragma once

namespace Platform {

// Seconds since 1970 as the shell reads them, and a monotonic clock for frame times. Tests set the wall
// time instead of sleeping through it; threads waiting for a wall time are woken whenever it is set.
class WallClock {
public:
    static double Now();
    static double MonotonicSeconds();

    // Freezes the wall time at `seconds` and wakes every waiter.
    static void SetTestTime(double seconds);
    // Back to the system clock (and wakes every waiter).
    static void UseSystemTime();

    // Blocks for at most `seconds` of real time, or until the wall time is set or NotifyWaiters is called.
    static void WaitForChange(double seconds);
    static void NotifyWaiters();
};

} // namespace Platform
