/*
 * Reads the wall and monotonic clocks and does the millisecond arithmetic for sleeps and
 * deadlines.
 */
#include "transport/Clock.h"

#include "netkit/Exception.h"

#include <cerrno>
#include <sys/time.h>

namespace Netkit {

int64_t WallClockMs() {
    timeval tv;
    gettimeofday(&tv, nullptr);
    return static_cast<int64_t>(tv.tv_sec) * 1000 + tv.tv_usec / 1000;
}

int64_t TimerWallClockMs() {
    timespec ts;
    if (clock_gettime(CLOCK_MONOTONIC, &ts) != 0)
        throw Exception(L"FATAL! Cannot use gettimeofday!");
    return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

void Sleep(uint32_t ms) {
    timespec rest;
    rest.tv_sec = static_cast<time_t>(ms / 1000);
    rest.tv_nsec = static_cast<long>(ms % 1000) * 1000000L;
    // nanosleep writes the unslept time back into rest, so a signal resumes the sleep instead of
    // restarting it.
    while (nanosleep(&rest, &rest) != 0 && errno == EINTR) {
    }
}

timespec CurrentTimeSpec() {
    timeval tv;
    gettimeofday(&tv, nullptr);
    timespec ts;
    ts.tv_sec = tv.tv_sec;
    ts.tv_nsec = static_cast<long>(tv.tv_usec) * 1000;
    return ts;
}

timespec AddMsToTimeSpec(timespec time, uint32_t ms) {
    time.tv_sec += static_cast<time_t>(ms / 1000);
    time.tv_nsec += static_cast<long>(ms % 1000) * 1000000L;
    // One carry is enough because both parts are below a second: 0.9 s plus 1200 ms gives 1 s and
    // 1100000000 ns, which becomes 2 s and 100000000 ns.
    if (time.tv_nsec >= 1000000000L) {
        time.tv_sec += 1;
        time.tv_nsec -= 1000000000L;
    }
    return time;
}

} // namespace Netkit
