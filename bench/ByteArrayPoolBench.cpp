/*
 * Times two ways of getting a byte array of a given length: a handle that takes one from the pool,
 * and a plain new and delete. Both run at 64 and 1300 bytes, so each pair of results compares
 * directly.
 */
#include "netkit/ByteArrayPtr.h"
#include "transport/ByteArrayPtrPool.h"

#include <benchmark/benchmark.h>

namespace ByteArrayPoolBenches {

// Take a pooled array, fill a typical message into it, give it back.
void BM_ByteArrayPtrPoolTakeDrop(benchmark::State& state) {
    const int length = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // The handle lives for one iteration, so its destructor is timed along with the take.
        Netkit::ByteArrayPtr handle;
        handle.TakeFromPool();
        handle.SetCount(length);
        benchmark::DoNotOptimize(handle.GetData());
    }
}
BENCHMARK(BM_ByteArrayPtrPoolTakeDrop)->Arg(64)->Arg(1300);

void BM_ByteArrayNewDelete(benchmark::State& state) {
    const int length = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Netkit::ByteArray* bytes = new Netkit::ByteArray();
        bytes->SetCount(length);
        benchmark::DoNotOptimize(bytes->GetData());
        delete bytes;
    }
}
BENCHMARK(BM_ByteArrayNewDelete)->Arg(64)->Arg(1300);

} // namespace ByteArrayPoolBenches
