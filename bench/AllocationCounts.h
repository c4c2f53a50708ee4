#pragma once

// The counts kept by the global operator new of bench/AllocationCounter.h, for the programs that include it
// once.
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace BenchAllocations {

inline std::atomic<long> g_total{0};
// The calling thread's own allocations and the bytes they asked for, apart from the threads of in-process
// servers and workers.
inline thread_local uint64_t t_thisThread = 0;
inline thread_local uint64_t t_thisThreadBytes = 0;

inline long Total() {
    return g_total.load(std::memory_order_relaxed);
}
inline uint64_t ThisThread() {
    return t_thisThread;
}
inline uint64_t ThisThreadBytes() {
    return t_thisThreadBytes;
}

inline void Count(std::size_t size) {
    g_total.fetch_add(1, std::memory_order_relaxed);
    ++t_thisThread;
    t_thisThreadBytes += size;
}

} // namespace BenchAllocations
