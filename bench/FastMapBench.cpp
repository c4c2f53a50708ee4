/*
 * Compares CFastMap2 with std::unordered_map on inserting, looking up, erasing and reinserting,
 * and iterating, with 100 and 10,000 int entries. KeyAt supplies the keys, so both maps receive
 * the same ones in the same order. The insert benchmarks build a new map in each iteration; the
 * others fill one map before the timed loop and keep using it. Rates are given per entry, which
 * makes the two sizes comparable.
 */
#include "transport/FastMap2.h"

#include <benchmark/benchmark.h>

#include <unordered_map>

namespace FastMapBenches {

// Gives distinct, widely spaced keys: 13, 7932, 15851 and so on. The largest index used, 9999,
// gives 79,182,094; an index beyond about 271,000 would overflow int.
int KeyAt(int i) {
    return i * 7919 + 13;
}

void BM_FastMap2Insert(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // The map is created and destroyed inside the timed loop, so the figure includes its
        // growth from empty and its teardown, not just the inserts.
        Netkit::CFastMap2<int, int> map;
        for (int i = 0; i < count; ++i)
            map[KeyAt(i)] = i;
        benchmark::DoNotOptimize(map.GetCount());
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FastMap2Insert)->Arg(100)->Arg(10000);

void BM_UnorderedMapInsert(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // No reserve call is made, so the rehashing on the way to count entries is part of the
        // measured time, as is freeing the nodes.
        std::unordered_map<int, int> map;
        for (int i = 0; i < count; ++i)
            map[KeyAt(i)] = i;
        benchmark::DoNotOptimize(map.size());
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_UnorderedMapInsert)->Arg(100)->Arg(10000);

// The timed loop asks for exactly the keys inserted above, so it measures hits and says nothing
// about the cost of a miss.
void BM_FastMap2Lookup(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Netkit::CFastMap2<int, int> map;
    for (int i = 0; i < count; ++i)
        map[KeyAt(i)] = i;
    int value = 0;
    for (auto _ : state) {
        for (int i = 0; i < count; ++i)
            benchmark::DoNotOptimize(map.Lookup(KeyAt(i), value));
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FastMap2Lookup)->Arg(100)->Arg(10000);

void BM_UnorderedMapLookup(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::unordered_map<int, int> map;
    for (int i = 0; i < count; ++i)
        map[KeyAt(i)] = i;
    for (auto _ : state) {
        // find returns an iterator and the value is not read through it.
        for (int i = 0; i < count; ++i)
            benchmark::DoNotOptimize(map.find(KeyAt(i)));
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_UnorderedMapLookup)->Arg(100)->Arg(10000);

// Erase every entry and insert it again: the map's recycled nodes against fresh allocations.
void BM_FastMap2EraseInsert(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Netkit::CFastMap2<int, int> map;
    for (int i = 0; i < count; ++i)
        map[KeyAt(i)] = i;
    for (auto _ : state) {
        // The whole map is emptied before the first key returns, and each iteration ends with the
        // same keys and values it began with, so the iterations stay comparable.
        for (int i = 0; i < count; ++i)
            map.RemoveKey(KeyAt(i));
        for (int i = 0; i < count; ++i)
            map[KeyAt(i)] = i;
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FastMap2EraseInsert)->Arg(100)->Arg(10000);

void BM_UnorderedMapEraseInsert(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::unordered_map<int, int> map;
    for (int i = 0; i < count; ++i)
        map[KeyAt(i)] = i;
    for (auto _ : state) {
        for (int i = 0; i < count; ++i)
            map.erase(KeyAt(i));
        for (int i = 0; i < count; ++i)
            map[KeyAt(i)] = i;
    }
    // One item here is an erase plus an insert.
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_UnorderedMapEraseInsert)->Arg(100)->Arg(10000);

void BM_FastMap2Iterate(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Netkit::CFastMap2<int, int> map;
    for (int i = 0; i < count; ++i)
        map[KeyAt(i)] = i;
    for (auto _ : state) {
        // Adding up the values forces each node to be read. For 10,000 entries the sum is
        // 49,995,000, which fits a 32-bit long too.
        long sum = 0;
        for (auto& node : map)
            sum += node.m_value;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FastMap2Iterate)->Arg(100)->Arg(10000);

void BM_UnorderedMapIterate(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::unordered_map<int, int> map;
    for (int i = 0; i < count; ++i)
        map[KeyAt(i)] = i;
    for (auto _ : state) {
        long sum = 0;
        for (auto& entry : map)
            sum += entry.second;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_UnorderedMapIterate)->Arg(100)->Arg(10000);

} // namespace FastMapBenches
