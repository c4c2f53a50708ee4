#pragma once

namespace Engine {

// Wall-clock time and sleeping, made on the stack where a caller measures or waits.
//
// Tests can steer what every Clock reads through the static controls below, so timers, fades and
// time-outs are tested without sleeping. By default the system clock runs and Sleep really waits.
class Clock {
public:
    Clock();
    ~Clock();
    Clock(const Clock& other);
    Clock& operator=(const Clock& other);

    // Seconds since the epoch with microsecond resolution; the value jumps when the system clock is set.
    double GetSeconds() const;
    void Sleep(unsigned int milliseconds) const;

    // Freezes the time at `seconds`. While frozen, Sleep returns at once and moves the time on by the
    // milliseconds asked for, so a loop that sleeps until a deadline still reaches it.
    static void SetTestTime(double seconds);
    // Moves the frozen time on; when not frozen, shifts every system clock reading by `seconds` more.
    static void AdvanceTestTime(double seconds);
    // Back to the plain system clock: not frozen, no shift.
    static void UseSystemTime();

private:
    struct Private;
    Private* m_private;
};

} // namespace Engine
