/*
 * Times the conversion of UTF-8 text to a wide string and back through the StringA2W and StringW2A
 * helpers, for 32 and 1000 characters. The same generated text also goes through a bare iconv
 * call, whose handle and output buffer are made before the loop.
 */
#include "transport/DefaultStringEncoder.h"

#include <benchmark/benchmark.h>

#include <iconv.h>
#include <string>
#include <vector>

namespace StringEncoderBenches {
using namespace Netkit;

// Every third character takes two bytes, the others one. For 32 characters that is 11 x 2 + 21 =
// 43 bytes.
std::string Utf8Of(int characters) {
    std::string text;
    for (int i = 0; i < characters; ++i)
        text += i % 3 == 0 ? "\xC3\xA9" : std::string(1, static_cast<char>('a' + i % 26));
    return text;
}

static void BM_StringA2W(benchmark::State& state) {
    std::string text = Utf8Of(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        StringW wide = StringA2W(text.c_str());
        benchmark::DoNotOptimize(wide.GetString());
    }
}
BENCHMARK(BM_StringA2W)->Arg(32)->Arg(1000);

static void BM_StringW2A(benchmark::State& state) {
    StringW wide = StringA2W(Utf8Of(static_cast<int>(state.range(0))).c_str());
    for (auto _ : state) {
        StringA narrow = StringW2A(wide.GetString());
        benchmark::DoNotOptimize(narrow.GetString());
    }
}
BENCHMARK(BM_StringW2A)->Arg(32)->Arg(1000);

// The floor: iconv on a handle opened once, into a buffer allocated once.
static void BM_IconvUtf8ToUtf32Cached(benchmark::State& state) {
    std::string text = Utf8Of(static_cast<int>(state.range(0)));
    iconv_t handle = iconv_open("UTF-32LE", "UTF-8");
    // A UTF-8 byte yields at most one character of four bytes, so this is always enough,
    // terminator included.
    std::vector<char> out((text.size() + 1) * 4);
    for (auto _ : state) {
        // iconv moves the pointers and lowers the counts, so all four are reset for each pass.
        char* in = text.data();
        size_t inLeft = text.size() + 1;
        char* outPtr = out.data();
        size_t outLeft = out.size();
        iconv(handle, &in, &inLeft, &outPtr, &outLeft);
        benchmark::DoNotOptimize(out.data());
    }
    iconv_close(handle);
}
BENCHMARK(BM_IconvUtf8ToUtf32Cached)->Arg(32)->Arg(1000);

} // namespace StringEncoderBenches
