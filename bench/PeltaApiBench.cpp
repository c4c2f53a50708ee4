/*
 * Times three pieces of the Pelta API code, each paired with a hand-written or library counterpart
 * doing comparable work: large data passed through the pasteboard against a plain file, base64
 * against libtomcrypt, and a log line against one built with the C library. Setup stays outside
 * the timed loops, and temporary folders hold what is written. The pasteboard root, the documents
 * folder, the log level and the log-file instance are process-wide, so the benches that depend on
 * them set them before their loops. Reported throughput counts raw payload bytes, not encoded
 * ones.
 */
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
// libtomcrypt defines byte() as a macro, which later headers use as a name.
#undef byte

#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>

namespace PeltaApiBenches {

constexpr std::size_t kFileBytes = 5242880;
constexpr std::size_t kPreviewBytes = 1048576;

// A file share's large data archived onto the large-data board and read back.
void BM_PeltaLargeDataThroughBoard(benchmark::State& state) {
    // Declared first, so the folder outlives everything else in the function, and the board's root
    // is moved into it before the first write.
    TestSupport::TempDir dir;
    Platform::Pasteboard::SetRootFolder(dir.File("runtime"));
    const PeltaBytes file(std::string(kFileBytes, 'f'));
    const PeltaBytes preview(std::string(kPreviewBytes, 'p'));
    for (auto _ : state) {
        PeltaApiMessageAndUrlConverter::setPasteBoardPrevImageData(preview, file);
        const auto back = PeltaApiDatastore::instance().getApiLargeData();
        // The converter is given a preview and a file, so a complete read back holds two entries.
        // An empty result or another count ends the run as an error instead of reporting a time
        // for partial work.
        if (!back || back->Size() != 2) {
            state.SkipWithError("read back failed");
            break;
        }
        benchmark::DoNotOptimize(back);
    }
    // One pass counts 5242880 + 1048576 = 6291456 bytes, although they are both written and read.
    // The plain-file bench counts the same way, so the two rates can be compared directly.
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
            // The inner scope closes the stream, which flushes its buffer, before the file is
            // opened for reading; without it the read could miss the tail. Opening with plain
            // ios::binary also truncates, so the file does not grow from pass to pass.
            std::ofstream out(path, std::ios::binary);
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        }
        std::ifstream in(path, std::ios::binary);
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration.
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
        // The 5242880 input bytes make 1747627 groups of three, the last one padded, hence 6990508
        // characters of standard base64. The decoder is handed the length reported here and does
        // not have to search for the end of the text.
        char* text = PeltaApiBase64Encode(bytes.data(), bytes.size(), &textLength);
        std::size_t length = 0;
        unsigned char* back = PeltaApiBase64Decode(text, textLength, &length);
        // The pointer itself stays out of DoNotOptimize's read-write constraint, which may hand back another.
        benchmark::DoNotOptimize(length);
        // Makes the compiler assume that memory is read at this point, so writes to it cannot be
        // dropped as unused.
        benchmark::ClobberMemory();
        // Both calls return heap buffers that belong to the caller. They are released in every
        // pass, so allocation and release are part of the measured cost, unlike in the libtomcrypt
        // bench, which reuses its two strings.
        std::free(text);
        std::free(back);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kFileBytes);
}
BENCHMARK(BM_PeltaBase64BothWays)->Unit(benchmark::kMillisecond);

void BM_PeltaBase64BothWaysLibTomCrypt(benchmark::State& state) {
    const std::string bytes(kFileBytes, '\x5a');
    // Room for the padded text and its terminator: 5242880 * 4 / 3 + 8 gives 6990514, and 6990508
    // characters plus a NUL are needed.
    std::string text(kFileBytes * 4 / 3 + 8, '\0');
    std::string back(kFileBytes + 8, '\0');
    for (auto _ : state) {
        // libtomcrypt reads the buffer's capacity from this variable and writes the produced
        // length back, so it has to be set again in each pass. The same holds for the decoder's
        // length below.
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
    // Reset after the documents folder is set, so a log-file instance created from here on starts
    // with the temporary folder in place.
    PeltaApiLogFile::ResetInstance();
    for (auto _ : state) {
        PELTA_API_LOG("param error: %s %d", "text is too long", 1537);
    }
    // Drops the instance while the temporary folder still exists; the folder is removed only when
    // dir goes out of scope.
    PeltaApiLogFile::ResetInstance();
}
BENCHMARK(BM_PeltaLogLine);

// The same line by hand: the message formatted (measured, then written), the clock read and stamped in
// local time to the millisecond, the source path cut to its unit name, and the line written and flushed
// under a lock.
std::mutex g_plainLogMutex;

// The attribute lets the compiler check arguments against the format. Positions count from 1, so
// the format is parameter 4 and the variadic arguments start at 5.
void PlainPeltaLine(FILE* file, const char* path, int line, const char* format, ...)
    __attribute__((format(printf, 4, 5)));

void PlainPeltaLine(FILE* file, const char* path, int line, const char* format, ...) {
    va_list args;
    va_start(args, format);
    // Measuring consumes a va_list, so the first vsnprintf works on a copy and the original stays
    // usable for the second.
    va_list copy;
    va_copy(copy, args);
    // With a null buffer of size 0, vsnprintf only returns the length without the terminator. The
    // bench's message gives 13 + 16 + 1 + 4 = 34. A negative result, meaning a formatting error,
    // leaves the message empty.
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string message(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
    if (length > 0) {
        // The size is one more than the string's length because vsnprintf also writes a NUL, which
        // lands on the terminator that std::string already keeps there.
        std::vsnprintf(message.data(), message.size() + 1, format, args);
    }
    va_end(args);
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    // Keeps only the part below one second: 1700000000123 ms gives 123.
    const int millis = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
    char stamp[64];
    // tm_year counts from 1900 and tm_mon from 0, hence the two corrections. The stamp takes 23
    // characters for a four-digit year.
    std::snprintf(stamp, sizeof stamp, "%.4d-%.2d-%.2d:%.2d:%.2d:%.2d:%.3d", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, millis);
    const char* slash = std::strrchr(path, '/');
    const std::string where =
        std::string(slash != nullptr ? slash + 1 : path) + ":" + std::to_string(line) + " ";
    // Taken only now, so formatting and clock reading run outside the lock, while the write and
    // the flush stay together and lines of different threads cannot interleave.
    std::lock_guard<std::mutex> lock(g_plainLogMutex);
    std::fprintf(file, "%s-PELTAAPI- %s%s\n", stamp, where.c_str(), message.c_str());
    std::fflush(file);
}

void BM_PeltaLogLinePlain(benchmark::State& state) {
    TestSupport::TempDir dir;
    // Opened once before the loop, so a pass pays for formatting, writing and flushing but not for
    // opening the file.
    FILE* file = std::fopen(dir.File("plain.log").c_str(), "a+");
    for (auto _ : state) {
        PlainPeltaLine(file, __FILE__, __LINE__, "param error: %s %d", "text is too long", 1537);
    }
    std::fclose(file);
}
BENCHMARK(BM_PeltaLogLinePlain);

} // namespace PeltaApiBenches
