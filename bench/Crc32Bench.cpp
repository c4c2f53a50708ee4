#include "transport/SysUtil.h"

#include <benchmark/benchmark.h>

#include <vector>
#include <zlib.h>

static std::vector<unsigned char> Payload(int64_t size) {
    std::vector<unsigned char> data(static_cast<size_t>(size));
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<unsigned char>(i * 131 + 7);
    return data;
}

static void BM_KitCrc32(benchmark::State& state) {
    std::vector<unsigned char> data = Payload(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(Netkit::Crc32(data.data(), static_cast<int>(data.size())));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_KitCrc32)->Arg(64)->Arg(1500)->Arg(65536);

static void BM_ZlibCrc32(benchmark::State& state) {
    std::vector<unsigned char> data = Payload(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(crc32(0, data.data(), static_cast<uInt>(data.size())));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ZlibCrc32)->Arg(64)->Arg(1500)->Arg(65536);
