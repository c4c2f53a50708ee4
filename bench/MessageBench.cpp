/*
 * Times writing and reading scalars and wide strings through a CMessage, next to lower bounds made
 * of plain memcpy and a bare iconv call. The scalar benchmarks share one fixed list of values and
 * the string ones share one text generator, so each pair works on equal data. A message is reused
 * across iterations: writers empty it first and readers rewind it, and leaving out either step
 * would change what the next iteration does.
 */
#include "netkit/Message.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <iconv.h>
#include <string>
#include <vector>

namespace MessageBenches {
using namespace Netkit;

// Yields 1024 values, 256 from each of four magnitudes, in rotation so that neighbours differ in
// size: i = 0 to 3 gives 0, -1001, 100002 and 2^40 + 3.
std::vector<int64_t> MixedValues() {
    std::vector<int64_t> values;
    for (int i = 0; i < 1024; ++i) {
        switch (i % 4) {
        case 0:
            values.push_back(i % 100);
            break;
        case 1:
            values.push_back(-1000 - i);
            break;
        case 2:
            values.push_back(100000 + i);
            break;
        default:
            values.push_back((int64_t(1) << 40) + i);
        }
    }
    return values;
}

// Every third character, from index 0, is 0xE9 and the rest are ASCII letters, so a text mixes
// both kinds. Each one fits a single UTF-16 unit.
std::wstring TextOf(int length) {
    std::wstring text;
    for (int i = 0; i < length; ++i)
        text.push_back(static_cast<wchar_t>(i % 3 == 0 ? 0xE9 : L'a' + i % 26));
    return text;
}

static void BM_WriteScalar(benchmark::State& state) {
    std::vector<int64_t> values = MixedValues();
    CMessage message;
    message.UseInternalBuffer();
    for (auto _ : state) {
        // Without this, each iteration would append another 1024 values to the message.
        message.SetLength(0);
        for (int64_t value : values)
            message.WriteScalar(value);
        benchmark::DoNotOptimize(message.GetData());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(values.size()));
}
BENCHMARK(BM_WriteScalar);

static void BM_ReadScalar(benchmark::State& state) {
    std::vector<int64_t> values = MixedValues();
    CMessage message;
    message.UseInternalBuffer();
    for (int64_t value : values)
        message.WriteScalar(value);
    for (auto _ : state) {
        message.SetReadOffset(0);
        int64_t sum = 0;
        int64_t value = 0;
        // The loop has no count of its own: it ends when ReadScalar reports failure at the end of
        // the message.
        while (message.ReadScalar(value))
            sum += value;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(values.size()));
}
BENCHMARK(BM_ReadScalar);

// The floor: the same values as plain 8-byte copies.
static void BM_MemcpyEightBytes(benchmark::State& state) {
    std::vector<int64_t> values = MixedValues();
    std::vector<unsigned char> buffer(values.size() * 8);
    // One iteration does both the copy in and the copy out, so compare it with the write and read
    // benchmarks added together.
    for (auto _ : state) {
        unsigned char* out = buffer.data();
        for (int64_t value : values) {
            std::memcpy(out, &value, 8);
            out += 8;
        }
        benchmark::DoNotOptimize(buffer.data());
        int64_t sum = 0;
        for (size_t i = 0; i < values.size(); ++i) {
            int64_t value;
            std::memcpy(&value, buffer.data() + i * 8, 8);
            sum += value;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(values.size()));
}
BENCHMARK(BM_MemcpyEightBytes);

static void BM_WriteString(benchmark::State& state) {
    std::wstring text = TextOf(static_cast<int>(state.range(0)));
    StringW kitText(text.c_str(), static_cast<int>(text.size()));
    CMessage message;
    message.UseInternalBuffer();
    for (auto _ : state) {
        message.SetLength(0);
        message.Write(kitText);
        benchmark::DoNotOptimize(message.GetData());
    }
}
BENCHMARK(BM_WriteString)->Arg(32)->Arg(1000);

static void BM_ReadString(benchmark::State& state) {
    std::wstring text = TextOf(static_cast<int>(state.range(0)));
    CMessage message;
    message.UseInternalBuffer();
    message.Write(StringW(text.c_str(), static_cast<int>(text.size())));
    for (auto _ : state) {
        message.SetReadOffset(0);
        // Constructed anew in each iteration, so its setup and destruction are part of the
        // measured time.
        StringW back;
        message.ReadString(back);
        benchmark::DoNotOptimize(back.GetString());
    }
}
BENCHMARK(BM_ReadString)->Arg(32)->Arg(1000);

// The floor for the string paths: one iconv call on a handle opened once.
static void BM_IconvUtf32ToUtf16Cached(benchmark::State& state) {
    std::wstring text = TextOf(static_cast<int>(state.range(0)));
    iconv_t handle = iconv_open("UTF-16LE", "UTF-32LE");
    // The input is taken as 4 bytes per wchar_t. At 1000 characters that is 4000 bytes in and 2000
    // out, so this buffer has twice the room needed.
    std::vector<char> out(text.size() * 4);
    for (auto _ : state) {
        // iconv advances both pointers and lowers both counts, so all four are set again for each
        // call.
        char* in = reinterpret_cast<char*>(text.data());
        size_t inLeft = text.size() * 4;
        char* outPtr = out.data();
        size_t outLeft = out.size();
        iconv(handle, &in, &inLeft, &outPtr, &outLeft);
        benchmark::DoNotOptimize(out.data());
    }
    iconv_close(handle);
}
BENCHMARK(BM_IconvUtf32ToUtf16Cached)->Arg(32)->Arg(1000);

} // namespace MessageBenches
