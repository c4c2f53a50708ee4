/*
 * Measures decoding about 1 MB of mixed UTF-8 into 32-bit characters against a plain copy of the
 * same bytes. Both benchmarks read one shared text, built on first use, and report throughput in
 * input bytes, so their rates compare directly.
 */
#include "engine/core/StringUtil.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

namespace Utf8Benches {

// About 1 MB of text mixing ASCII with two-, three- and four-byte characters, as UI tables hold it.
const std::string& MixedText() {
    static const std::string text = [] {
        // A hex escape takes in every hex digit that follows, so the e after \xA9 is written as
        // \x65; a plain e would be read as part of the escape.
        const char* pieces[] = {
            "The hero reached level 42. ",
            "Caf\xC3\xA9 cr\xC3\xA8me br\xC3\xBBl\xC3\xA9\x65. ",
            "\xEC\x98\x81\xEC\x9B\x85\xEC\x9D\x98 \xEC\x8B\x9C\xEC\x9E\x91 ",
            "\xF0\x9F\x98\x80\xF0\x9F\x8E\x89 ",
            "Gold: 1,234,567 ",
        };
        std::string result;
        // Whole pieces are appended, so no character is cut at the end and the text passes
        // 1,048,576 bytes by less than one piece.
        for (size_t i = 0; result.size() < (1u << 20); ++i) {
            result += pieces[i % (sizeof pieces / sizeof pieces[0])];
        }
        return result;
    }();
    return text;
}

void BM_UTF8ToU32String(benchmark::State& state) {
    const std::string& text = MixedText();
    for (auto _ : state) {
        std::basic_string<unsigned int> decoded = Engine::UTF8ToU32String(text);
        benchmark::DoNotOptimize(decoded.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_UTF8ToU32String);

// The floor: copying the same bytes into a new string.
void BM_ByteCopy(benchmark::State& state) {
    const std::string& text = MixedText();
    for (auto _ : state) {
        // The string is zero-filled before the copy, so the floor includes an allocation and that
        // fill.
        std::string copy(text.size(), '\0');
        std::memcpy(copy.data(), text.data(), text.size());
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ByteCopy);

} // namespace Utf8Benches
