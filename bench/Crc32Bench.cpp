// The kit's CRC-32 against zlib's crc32 over the same bytes; the two must agree, and the kit's should run
// within 1.1 times zlib's.
#include "transport/SysUtil.h"

#include <benchmark/benchmark.h>

#include <vector>
#include <zlib.h>

namespace Crc32Benches {

// Byte i holds (i * 131 + 7) mod 256, so the data starts 7, 138, 13. Since 131 is odd, 256 bytes
// in a row hold 256 different values before the pattern repeats.
std::vector<unsigned char> Payload(int64_t size) {
    std::vector<unsigned char> data(static_cast<size_t>(size));
    for (size_t i = 0; i < data.size(); ++i) {
        data[i] = static_cast<unsigned char>(i * 131 + 7);
    }
    return data;
}

// The 0 is zlib's starting value for a new checksum, so one call covers the whole buffer. The size
// must fit zlib's uInt.
uint32_t ZlibCrc(const std::vector<unsigned char>& data) {
    return static_cast<uint32_t>(crc32(0, data.data(), static_cast<uInt>(data.size())));
}

void BM_KitCrc32(benchmark::State& state) {
    const std::vector<unsigned char> data = Payload(state.range(0));
    uint32_t crc = 0;
    for (auto _ : state) {
        crc = Netkit::Crc32(data.data(), static_cast<int>(data.size()));
        benchmark::DoNotOptimize(crc);
    }
    // The comparison runs once, after the timed loop, so zlib's work never counts towards the
    // kit's time. A mismatch turns the result into an error.
    if (crc != ZlibCrc(data)) {
        state.SkipWithError("the kit's CRC-32 differs from zlib's");
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_KitCrc32)->Arg(64)->Arg(1500)->Arg(65536);

void BM_ZlibCrc32(benchmark::State& state) {
    const std::vector<unsigned char> data = Payload(state.range(0));
    uint32_t crc = 0;
    for (auto _ : state) {
        crc = ZlibCrc(data);
        benchmark::DoNotOptimize(crc);
    }
    // crc starts at 0, so a value still 0 here is taken to mean that the loop stored nothing.
    if (crc == 0) {
        state.SkipWithError("no CRC was computed");
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ZlibCrc32)->Arg(64)->Arg(1500)->Arg(65536);

} // namespace Crc32Benches
