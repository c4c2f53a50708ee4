// The platform SDK's log line against the same line made and appended by hand with the C library, and its
// gzip reader (64 KB inflating to 4 MB) against zlib's inflate into a buffer sized once.
#include "platform/foundation/AppFolders.h"
#include "platform/foundation/UserDefaults.h"
#include "sdk/analytics_a/AnalyticsInterface.h"
#include "sdk/platform/KFExtension.h"
#include "sdk/platform/ZELKITLogger.h"
#include "devworld/TempDir.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace PlatformSdkBenches {

// Points the process-wide folders and the defaults file into the bench's own directory. Call it
// before the code under test runs, and keep dir alive as long as that code may write there.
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

// The same line made and stored by hand: the message formatted, the local time stamped, the three
// settings and the app id looked up in a map of strings under a lock, '#' escaped in each field, and the line
// appended to a file opened owner-only, checked against the size cap (turning into the earlier file when
// full) and closed again, as every log call does.
class PlainLogLine {
public:
    // Only the app id is stored. The lookups of the other keys therefore miss and yield nullopt,
    // and the open id field becomes "NULL".
    explicit PlainLogLine(std::string path) : m_path(std::move(path)) { m_settings["PeltaAppID"] = "100200"; }

    // As a member function it has the implicit this as parameter 1, so the format counts as 2 and
    // the variadic arguments start at 3.
    void Write(const char* format, ...) __attribute__((format(printf, 2, 3))) {
        char small[512];
        va_list args;
        va_start(args, format);
        const int needed = std::vsnprintf(small, sizeof(small), format, args);
        va_end(args);
        // vsnprintf returns the length the whole text would have, not what fitted. The clamp turns
        // 600 into 511, the most the buffer holds beside its NUL, and a negative error result into
        // 0, which gives an empty text.
        std::string text(small, static_cast<size_t>(std::max(0, std::min(needed, 511))));

        // Held to the end of the call, so the size check, the rename and the write in Append act
        // as one step among threads that share this object.
        std::lock_guard<std::mutex> lock(m_mutex);
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        char stamp[32];
        std::strftime(stamp, sizeof(stamp), "%Y-%m-%d %H:%M:%S", &local);
        std::string appId = Setting("PeltaAppID").value_or("NULL");
        std::string openId = Setting("current_openid").value_or("NULL");
        ReplaceAll(appId, "#", "*SHARP*");
        ReplaceAll(openId, "#", "*SHARP*");
        // '#' separates the fields of the line, so literal ones are escaped first and "***" is
        // turned into '#' afterwards. In the other order the new separators would be escaped as
        // well. The bench's text ends up as "void bench()# openidString == 0123456789ABCDEF".
        ReplaceAll(text, "#", "*SHARP*");
        ReplaceAll(text, "***", "#");
        std::string line;
        line.reserve(64 + appId.size() + openId.size() + text.size());
        line.append("LogReportStart#").append(stamp).append("#1#2.3.4i#").append(appId).append("#");
        line.append(openId).append("#NULL#").append(text).append("#LogReportEnd\n");
        // The value does not affect the line; the lookup is kept for its cost, and DoNotOptimize
        // stops the compiler from removing it. The same goes for the lookup after Append.
        benchmark::DoNotOptimize(Setting("ZKLocalLogReport"));
        Append(line);
        benchmark::DoNotOptimize(Setting("zelkitLogDisenabled"));
    }

private:
    // Returns a copy, so Write can escape the value in place without changing the stored setting.
    // It takes no lock itself; Write already holds the mutex, which is not recursive.
    std::optional<std::string> Setting(const std::string& key) const {
        const auto found = m_settings.find(key);
        return found != m_settings.end() ? std::optional<std::string>(found->second) : std::nullopt;
    }

    static void ReplaceAll(std::string& field, const std::string& from, const std::string& to) {
        // The search resumes behind the inserted text, so a replacement is not scanned again. For
        // "a#b" the match is at 1, the field becomes "a*SHARP*b" and the search goes on at 8, the
        // 'b'. The searched text must not be empty, as an empty one matches at every position and
        // the loop would not end.
        for (size_t at = 0; (at = field.find(from, at)) != std::string::npos; at += to.size()) {
            field.replace(at, from.size(), to);
        }
    }

    // Runs with Write's mutex held. The file is opened and closed for each line, so that cost is
    // part of the measurement. If no descriptor can be had, the line is dropped silently.
    void Append(const std::string& line) const {
        int fd = ::open(m_path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        struct stat status {};
        // The test is made before writing and is strict: a line that fills the file exactly to the
        // cap still goes in, and the next one turns the file over. O_APPEND puts each write at the
        // current end.
        if (fd >= 0 && ::fstat(fd, &status) == 0 &&
            static_cast<size_t>(status.st_size) + line.size() > AnalyticsInterface::kMaxLogFileBytes) {
            ::close(fd);
            // rename replaces an existing target, so a single earlier file is kept. It also frees
            // the name, which is why the open below creates an empty file.
            std::rename(m_path.c_str(), (m_path + AnalyticsInterface::kEarlierLogSuffix).c_str());
            fd = ::open(m_path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        }
        if (fd >= 0) {
            benchmark::DoNotOptimize(::write(fd, line.data(), line.size()));
            ::close(fd);
        }
    }

    std::string m_path;
    std::map<std::string, std::string> m_settings;
    // Guards the file at m_path. The settings are filled in the constructor and only read
    // afterwards.
    std::mutex m_mutex;
};

void BM_PlainLogLine(benchmark::State& state) {
    TestSupport::TempDir dir;
    PlainLogLine log(dir.File("plain.log"));
    for (auto _ : state) {
        log.Write("%s*** openidString == %s", "void bench()", "0123456789ABCDEF");
    }
}
BENCHMARK(BM_PlainLogLine);

// About 64 KB of gzip that inflates to 4 MB of text.
const std::vector<uint8_t>& PackedFourMegabytes() {
    // Built on the first call and kept for the life of the process, so both gzip benches inflate
    // identical bytes. They call this before their loops, which keeps compression out of the
    // timing.
    static const std::vector<uint8_t> packed = [] {
        std::string text;
        text.reserve(4u << 20);
        // A fixed seed makes the text the same in every run.
        uint32_t seed = 12345;
        while (text.size() < (4u << 20)) {
            // Unsigned arithmetic wraps modulo 2^32, which the generator relies on. The first step
            // gives 3554416254.
            seed = seed * 1103515245u + 12345u;
            // The top four bits choose the piece: 0 or 1 out of 16 values selects the JSON text,
            // the rest the short one. For 3554416254 they are 13, so "abcdefgh" is added, and the
            // top five bits, 26, then add '{'.
            text += (seed >> 28) < 2 ? "{\"ret\":0,\"msg\":\"success\"}" : "abcdefgh";
            text.push_back(static_cast<char>('a' + (seed >> 27)));
        }
        // The last piece can run past the limit. Cutting to exactly 4194304 bytes lets the zlib
        // bench below use an output buffer of just that size.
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
    // Reports the compressed size beside the time, since the cost of inflating depends on it as
    // well as on the output.
    state.counters["packedBytes"] = static_cast<double>(packed.size());
}
BENCHMARK(BM_DecompressGZip);

void BM_ZlibInflateSizedOnce(benchmark::State& state) {
    const auto& packed = PackedFourMegabytes();
    // Allocated once and overwritten in each pass, so this side pays for no output allocation in
    // the loop.
    std::vector<uint8_t> out(4u << 20);
    for (auto _ : state) {
        z_stream stream{};
        // 47 is 32 + 15: the largest window, with zlib detecting a gzip or zlib header by itself.
        inflateInit2(&stream, 47);
        // zlib's input pointer is not const by default, but inflate does not write through it, so
        // the shared packed bytes stay intact.
        stream.next_in = const_cast<Bytef*>(packed.data());
        stream.avail_in = static_cast<uInt>(packed.size());
        stream.next_out = out.data();
        stream.avail_out = static_cast<uInt>(out.size());
        // Z_FINISH asks for the whole stream in one call, which can work because the buffer holds
        // the complete output.
        inflate(&stream, Z_FINISH);
        // Frees the state that inflateInit2 allocated in this pass; without it every iteration
        // would leak.
        inflateEnd(&stream);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_ZlibInflateSizedOnce);

} // namespace PlatformSdkBenches
