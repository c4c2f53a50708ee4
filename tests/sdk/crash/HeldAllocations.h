#pragma once

// The bytes this thread's allocations still hold, as the program's counting operator new keeps them
// (CountedAllocations.cpp): each block counts its usable size while it lives. A block freed on another thread
// than the one that made it counts on both, so compare readings of one thread around work done on it.
#include <cstdint>

namespace HeldAllocations {

inline thread_local int64_t t_thisThread = 0;

inline int64_t ThisThread() {
    return t_thisThread;
}

} // namespace HeldAllocations
