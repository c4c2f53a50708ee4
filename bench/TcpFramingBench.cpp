// Frame extraction over a stream of mixed frames, against copying the same bytes.
#include "netkit/ReceivedMessage.h"
#include "transport/TcpLayer_Common.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace TcpFramingBenches {
using namespace Netkit;

// Builds one stream of 256 length-prefixed frames, then times CTcpLayer_Common::Extract over it
// and a memcpy of it. Both benchmarks build the stream before their timed loop and report bytes
// per second over its full size, headers included, so their rates compare directly.
std::vector<unsigned char> MixedStream() {
    std::vector<unsigned char> stream;
    int sizes[] = {12, 90, 300, 1500, 40, 8000, 7, 600};
    for (int i = 0; i < 256; ++i) {
        // The eight sizes repeat 32 times, giving 337,568 payload bytes.
        int length = sizes[i % 8];
        stream.insert(stream.end(), {0x13, 0x57});
        // The byte before the length tells its width: 90 is written as 01 5A, while 300 (0x012C)
        // needs two bytes, low one first, as 02 2C 01.
        if (length <= 127) {
            stream.insert(stream.end(), {0x01, static_cast<unsigned char>(length)});
        } else {
            stream.insert(stream.end(), {0x02, static_cast<unsigned char>(length),
                                         static_cast<unsigned char>(length >> 8)});
        }
        for (int b = 0; b < length; ++b)
            stream.push_back(static_cast<unsigned char>(b));
    }
    return stream;
}

void BM_Extract(benchmark::State& state) {
    std::vector<unsigned char> stream = MixedStream();
    for (auto _ : state) {
        // A new list for each pass keeps messages from piling up across iterations; making and
        // destroying it is timed.
        CReceivedMessageList output;
        ExtractContext context;
        context.m_data = stream.data();
        context.m_dataLength = static_cast<int32_t>(stream.size());
        context.m_output = &output;
        context.m_sender = 1;
        context.m_messageMaxLength = 65536;
        uint32_t error = 0;
        benchmark::DoNotOptimize(CTcpLayer_Common::Extract(context, error, false));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(stream.size()));
}
BENCHMARK(BM_Extract);

void BM_MemcpySameBytes(benchmark::State& state) {
    std::vector<unsigned char> stream = MixedStream();
    std::vector<unsigned char> copy(stream.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), stream.data(), stream.size());
        // A compiler barrier against treating the copied bytes, which nothing reads, as dead
        // stores.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(stream.size()));
}
BENCHMARK(BM_MemcpySameBytes);

} // namespace TcpFramingBenches
