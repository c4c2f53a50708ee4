#pragma once

// Counts every allocation of a benchmark program through the global operator new. It replaces the global
// operators, so exactly one source file of a program includes it.
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace BenchAllocations {

inline std::atomic<long> g_total{0};
// The calling thread's own allocations, apart from the threads of in-process servers and workers.
inline thread_local uint64_t t_thisThread = 0;

inline long Total() {
    return g_total.load(std::memory_order_relaxed);
}
inline uint64_t ThisThread() {
    return t_thisThread;
}

} // namespace BenchAllocations

// Out of line: inlined, the compiler would pair the malloc in new with an allocator's delete and warn.
__attribute__((noinline)) void* operator new(std::size_t size) {
    BenchAllocations::g_total.fetch_add(1, std::memory_order_relaxed);
    ++BenchAllocations::t_thisThread;
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
__attribute__((noinline)) void operator delete(void* p) noexcept {
    std::free(p);
}
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
