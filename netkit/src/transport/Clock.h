#pragma once

#include <cstdint>
#include <ctime>

namespace Netkit {

// Wall clock (time of day) in milliseconds.
int64_t WallClockMs();
// The kit clock's source: monotonic milliseconds, so a change of the time of day never moves kit
// time-outs. A failing clock read throws "FATAL! Cannot use gettimeofday!".
int64_t TimerWallClockMs();

void Sleep(uint32_t ms);

// The wall clock as seconds and nanoseconds, the base of condition-variable deadlines.
timespec CurrentTimeSpec();
timespec AddMsToTimeSpec(timespec time, uint32_t ms);

} // namespace Netkit
