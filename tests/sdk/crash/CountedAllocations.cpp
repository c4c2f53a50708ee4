// This program counts its allocations: the reply tests weigh what a server's bytes make the SDK build, and
// what it still holds once they are read. The counts of every block made go to bench/AllocationCounts.h, the
// bytes still held to HeldAllocations.h.
#include "bench/AllocationCounts.h"
#include "tests/sdk/crash/HeldAllocations.h"

#include <malloc.h>

#include <cstdint>
#include <cstdlib>
#include <new>

namespace {

// Out of line: inlined, the compiler would pair the malloc in new with an allocator's delete and warn.
__attribute__((noinline)) void* CrashCountedMalloc(std::size_t size) noexcept {
    BenchAllocations::Count(size);
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p != nullptr) {
        HeldAllocations::t_thisThread += static_cast<int64_t>(malloc_usable_size(p));
    }
    return p;
}

__attribute__((noinline)) void CrashCountedFree(void* p) noexcept {
    if (p != nullptr) {
        HeldAllocations::t_thisThread -= static_cast<int64_t>(malloc_usable_size(p));
        std::free(p);
    }
}

} // namespace

__attribute__((noinline)) void* operator new(std::size_t size) {
    if (void* p = CrashCountedMalloc(size)) {
        return p;
    }
    throw std::bad_alloc();
}
// The nothrow form too (std::stable_sort's buffer), so that every block is freed the way it was made.
__attribute__((noinline)) void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return CrashCountedMalloc(size);
}
__attribute__((noinline)) void operator delete(void* p) noexcept {
    CrashCountedFree(p);
}
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept {
    CrashCountedFree(p);
}
__attribute__((noinline)) void operator delete(void* p, const std::nothrow_t&) noexcept {
    CrashCountedFree(p);
}
