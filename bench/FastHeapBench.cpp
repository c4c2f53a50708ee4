/*
 * Times bursts of 64 allocations followed by 64 frees, once through CFastHeap and once through
 * malloc, on one thread and on four. Both benchmarks walk the same table of sizes with the same
 * starting offsets, so the allocator is what differs between them. The threads of the heap
 * benchmark share one heap, created on first use.
 */
#include "netkit/FastHeap.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace FastHeapBenches {

// Sizes 16..2,048 in a fixed pseudo-random order, the same for both allocators.
struct SizeSequence {
    size_t sizes[1024];
    SizeSequence() {
        unsigned seed = 12345;
        for (size_t& size : sizes) {
            // Unsigned arithmetic wraps at 2^32 by definition, so the table is the same on each
            // run. The first step turns 12345 into 3554416254, and (that >> 8) % 2033 is 1081,
            // giving a size of 1097.
            seed = seed * 1103515245u + 12345u;
            size = 16 + (seed >> 8) % (2048 - 16 + 1);
        }
    }
};
const SizeSequence g_sizes;
constexpr int Live = 64;

// Shared by all benchmark threads: the lookaside pools lock per processor.
Netkit::CFastHeap* SharedHeap() {
    static Netkit::CFastHeap* heap = Netkit::CFastHeap::New(2048);
    return heap;
}

void BM_FastHeapAllocFree(benchmark::State& state) {
    Netkit::CFastHeap* heap = SharedHeap();
    void* blocks[Live] = {};
    // Threads start at entries 0, 97, 194 and 291, so they do not ask for the same sizes in step.
    size_t next = static_cast<size_t>(state.thread_index()) * 97;
    for (auto _ : state) {
        for (int i = 0; i < Live; ++i)
            blocks[i] = heap->Alloc(g_sizes.sizes[next++ % 1024]);
        for (int i = 0; i < Live; ++i)
            heap->Free(blocks[i]);
    }
    benchmark::DoNotOptimize(blocks);
    // One item is an allocation together with its free.
    state.SetItemsProcessed(state.iterations() * Live);
}
BENCHMARK(BM_FastHeapAllocFree)->Threads(1)->Threads(4)->UseRealTime();

void BM_MallocFree(benchmark::State& state) {
    void* blocks[Live] = {};
    size_t next = static_cast<size_t>(state.thread_index()) * 97;
    for (auto _ : state) {
        for (int i = 0; i < Live; ++i)
            blocks[i] = std::malloc(g_sizes.sizes[next++ % 1024]);
        for (int i = 0; i < Live; ++i)
            std::free(blocks[i]);
    }
    benchmark::DoNotOptimize(blocks);
    state.SetItemsProcessed(state.iterations() * Live);
}
BENCHMARK(BM_MallocFree)->Threads(1)->Threads(4)->UseRealTime();

} // namespace FastHeapBenches
