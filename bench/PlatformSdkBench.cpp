// The platform SDK's log line against a plain snprintf and fwrite of the same line, and its gzip reader
// (64 KB inflating to 4 MB) against zlib's inflate into a buffer sized once.
#include "platform/foundation/AppFolders.h"
#include "platform/foundation/UserDefaults.h"
#include "sdk/platform/KFExtension.h"
#include "sdk/platform/ZELKITLogger.h"
#include "devworld/TempDir.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

void UseBenchFolder(const TestSupport::TempDir& dir) {
    Platform::AppFolders::GetInstance().SetCachesFolder(dir.Path());
    Platform::AppFolders::GetInstance().SetDocumentsFolder(dir.Path());
    Platform::UserDefaults::GetInstance().SetFilePath(dir.File("defaults.txt"));
}

void BM_ZelkitLog(benchmark::State& state) {
    TestSupport::TempDir dir;
    UseBenchFolder(dir);
    for (auto _ : state) {
        ZELKITLogger::sharedInstance().zelkitLog("%s*** openidString == %s", "void bench()",
                                                 "0123456789ABCDEF");
    }
}
BENCHMARK(BM_ZelkitLog);

void BM_SnprintfFwrite(benchmark::State& state) {
    TestSupport::TempDir dir;
    FILE* file = std::fopen(dir.File("plain.log").c_str(), "a");
    char line[256];
    for (auto _ : state) {
        const int length = std::snprintf(line, sizeof(line),
                                         "LogReportStart#2026-12-14 22:30:00#1#2.3.4i#100200#NULL#NULL#%s#"
                                         " openidString == %s#LogReportEnd\n",
                                         "void bench()", "0123456789ABCDEF");
        std::fwrite(line, 1, static_cast<size_t>(length), file);
        std::fflush(file);
    }
    std::fclose(file);
}
BENCHMARK(BM_SnprintfFwrite);

// About 64 KB of gzip that inflates to 4 MB of text.
const std::vector<uint8_t>& PackedFourMegabytes() {
    static const std::vector<uint8_t> packed = [] {
        std::string text;
        text.reserve(4u << 20);
        uint32_t seed = 12345;
        while (text.size() < (4u << 20)) {
            seed = seed * 1103515245u + 12345u;
            text += (seed >> 28) < 2 ? "{\"ret\":0,\"msg\":\"success\"}" : "abcdefgh";
            text.push_back(static_cast<char>('a' + (seed >> 27)));
        }
        text.resize(4u << 20);
        return *KFExtension::compressGZip(text);
    }();
    return packed;
}

void BM_DecompressGZip(benchmark::State& state) {
    const auto& packed = PackedFourMegabytes();
    for (auto _ : state) {
        auto text = KFExtension::decompressGZip(packed);
        benchmark::DoNotOptimize(text);
    }
    state.counters["packedBytes"] = static_cast<double>(packed.size());
}
BENCHMARK(BM_DecompressGZip);

void BM_ZlibInflateSizedOnce(benchmark::State& state) {
    const auto& packed = PackedFourMegabytes();
    std::vector<uint8_t> out(4u << 20);
    for (auto _ : state) {
        z_stream stream{};
        inflateInit2(&stream, 47);
        stream.next_in = const_cast<Bytef*>(packed.data());
        stream.avail_in = static_cast<uInt>(packed.size());
        stream.next_out = out.data();
        stream.avail_out = static_cast<uInt>(out.size());
        inflate(&stream, Z_FINISH);
        inflateEnd(&stream);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_ZlibInflateSizedOnce);

} // namespace
