#pragma once

// Counts every allocation of a program through the global operator new, which it replaces: exactly one source
// file of a program includes it (a benchmark program that counts links bench/AllocationCounter.cpp for it),
// and the others read the counts through bench/AllocationCounts.h.
#include "bench/AllocationCounts.h"

#include <cstdlib>
#include <new>

// Out of line: inlined, the compiler would pair the malloc in new with an allocator's delete and warn.
__attribute__((noinline)) void* operator new(std::size_t size) {
    BenchAllocations::Count(size);
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
// The nothrow form too (std::stable_sort's buffer), so that every block is freed the way it was made.
__attribute__((noinline)) void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    BenchAllocations::Count(size);
    return std::malloc(size == 0 ? 1 : size);
}
__attribute__((noinline)) void operator delete(void* p) noexcept {
    std::free(p);
}
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
__attribute__((noinline)) void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
