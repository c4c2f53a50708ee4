#include "platform/foundation/Pasteboard.h"
#include "platform/log/Log.h"
#include "sdk/messenger_a/PeltaApi/PeltaApiBase64.h"
#include "sdk/messenger_a/PeltaApi/PeltaApiDatastore.h"
#include "sdk/messenger_a/PeltaApi/PeltaApiLog.h"
#include "sdk/messenger_a/PeltaApi/PeltaApiMessageAndUrlConverter.h"
#include "platform/foundation/AppFolders.h"
#include "devworld/TempDir.h"

#include <benchmark/benchmark.h>
#include <tomcrypt.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace {

constexpr std::size_t kFileBytes = 5242880;
constexpr std::size_t kPreviewBytes = 1048576;

// A file share's large data archived onto the large-data board and read back.
void BM_PeltaLargeDataThroughBoard(benchmark::State& state) {
    TestSupport::TempDir dir;
    Platform::Pasteboard::SetRootFolder(dir.File("runtime"));
    const PeltaBytes file(std::string(kFileBytes, 'f'));
    const PeltaBytes preview(std::string(kPreviewBytes, 'p'));
    for (auto _ : state) {
        PeltaApiMessageAndUrlConverter::setPasteBoardPrevImageData(preview, file);
        const auto back = PeltaApiDatastore::instance().getApiLargeData();
        if (!back || back->Size() != 2) {
            state.SkipWithError("read back failed");
            break;
        }
        benchmark::DoNotOptimize(back);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * (kFileBytes + kPreviewBytes));
}
BENCHMARK(BM_PeltaLargeDataThroughBoard)->Unit(benchmark::kMillisecond);

// The same bytes written to a file and read back: the floor of the board.
void BM_PeltaLargeDataPlainFile(benchmark::State& state) {
    TestSupport::TempDir dir;
    const std::string bytes = std::string(kFileBytes, 'f') + std::string(kPreviewBytes, 'p');
    const std::string path = dir.File("plain");
    for (auto _ : state) {
        {
            std::ofstream out(path, std::ios::binary);
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        }
        std::ifstream in(path, std::ios::binary);
        const std::string back((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        benchmark::DoNotOptimize(back);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * bytes.size());
}
BENCHMARK(BM_PeltaLargeDataPlainFile)->Unit(benchmark::kMillisecond);

void BM_PeltaBase64BothWays(benchmark::State& state) {
    const std::string bytes(kFileBytes, '\x5a');
    for (auto _ : state) {
        std::size_t textLength = 0;
        char* text = PeltaApiBase64Encode(bytes.data(), bytes.size(), &textLength);
        std::size_t length = 0;
        unsigned char* back = PeltaApiBase64Decode(text, textLength, &length);
        // The pointer itself stays out of DoNotOptimize's read-write constraint, which may hand back another.
        benchmark::DoNotOptimize(length);
        benchmark::ClobberMemory();
        std::free(text);
        std::free(back);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kFileBytes);
}
BENCHMARK(BM_PeltaBase64BothWays)->Unit(benchmark::kMillisecond);

void BM_PeltaBase64BothWaysLibTomCrypt(benchmark::State& state) {
    const std::string bytes(kFileBytes, '\x5a');
    std::string text(kFileBytes * 4 / 3 + 8, '\0');
    std::string back(kFileBytes + 8, '\0');
    for (auto _ : state) {
        unsigned long textLength = text.size();
        base64_encode(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                      reinterpret_cast<unsigned char*>(text.data()), &textLength);
        unsigned long length = back.size();
        base64_decode(reinterpret_cast<const unsigned char*>(text.data()), textLength,
                      reinterpret_cast<unsigned char*>(back.data()), &length);
        benchmark::DoNotOptimize(back.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kFileBytes);
}
BENCHMARK(BM_PeltaBase64BothWaysLibTomCrypt)->Unit(benchmark::kMillisecond);

void BM_PeltaLogLine(benchmark::State& state) {
    TestSupport::TempDir dir;
    Platform::AppFolders::GetInstance().SetDocumentsFolder(dir.Path());
    Platform::SetLogLevel(Platform::LogLevel::Off);
    PeltaApiLogFile::ResetInstance();
    for (auto _ : state) {
        PELTA_API_LOG("param error: %s %d", "text is too long", 1537);
    }
    PeltaApiLogFile::ResetInstance();
}
BENCHMARK(BM_PeltaLogLine);

void BM_PeltaLogLineFprintf(benchmark::State& state) {
    TestSupport::TempDir dir;
    FILE* file = std::fopen(dir.File("plain.log").c_str(), "a+");
    for (auto _ : state) {
        std::fprintf(file, "%s-PELTAAPI- %s:%d param error: %s %d\n", "2026-12-15:02:00:00:000", "Bench.cpp",
                     1, "text is too long", 1537);
        std::fflush(file);
    }
    std::fclose(file);
}
BENCHMARK(BM_PeltaLogLineFprintf);

} // namespace
