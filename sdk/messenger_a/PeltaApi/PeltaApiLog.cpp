/*
 * Formats a printf-style line, sends it to the platform log and appends it to a file that stays
 * open between calls. The first call that finds no open file opens it, which cuts an oversized log
 * and then writes a begin marker. Formatting and the platform log run before the mutex is taken;
 * opening and writing the file happen under it.
 */
#include "sdk/messenger_a/PeltaApi/PeltaApiLog.h"

#include "platform/foundation/AppFolders.h"
#include "platform/log/Log.h"

#include <cassert>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Guards the file handle below. OpenPeltaLog and TrimPeltaLog do not lock, so their caller must
// already hold it.
std::mutex g_peltaLogMutex;
// Null means not open, which makes the next PeltaApiLog call try to open it.
FILE* g_peltaLogFile = nullptr;

struct PeltaLogStamp {
    std::tm local{};
    int millis = 0;
};

PeltaLogStamp PeltaLogNow() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    PeltaLogStamp stamp;
    // localtime_r fills the caller's own struct; PeltaApiLog comes here without the lock, so a
    // shared static result could be overwritten by another thread.
    localtime_r(&seconds, &stamp.local);
    // The part below a second: a count of 1700000000123 ms leaves 123.
    stamp.millis = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
    return stamp;
}

// The log names the player's calls: owner-only, a file left readable by an earlier run included.
FILE* OpenPeltaLogOwnerOnly(const std::string& path, int flags, const char* mode) {
    // The mode given to open() applies just to a file it creates, so fchmod() below sets it on an
    // existing one too. O_CLOEXEC keeps the descriptor out of programs started by exec.
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC, 0600);
    if (fd < 0) {
        return nullptr;
    }
    ::fchmod(fd, 0600);
    FILE* file = ::fdopen(fd, mode);
    // After a failed fdopen() the descriptor still belongs to this function; after a successful
    // one, fclose() on the stream closes it.
    if (file == nullptr) {
        ::close(fd);
    }
    return file;
}

// Keeps the last half of an oversized log; any failure leaves the log as it was.
void TrimPeltaLog(const std::string& folder, const std::string& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) {
        return;
    }
    // The size is read as a signed 32-bit number, as the log has always done.
    const auto size = static_cast<std::int32_t>(info.st_size);
    if (size <= PeltaApiLogFile::kTrimAbove) {
        return;
    }
    const std::string temp = folder + "/" + PeltaApiLogFile::kTempFileName;
    std::remove(temp.c_str());
    FILE* in = std::fopen(path.c_str(), "rb");
    FILE* out = in != nullptr ? OpenPeltaLogOwnerOnly(temp, O_WRONLY | O_CREAT | O_TRUNC, "wb") : nullptr;
    if (in == nullptr || out == nullptr) {
        if (in != nullptr) {
            std::fclose(in);
        }
        return;
    }
    // With 1500000 bytes the copy starts at 975712 and takes the last 524288. The cut goes by
    // bytes, so the first kept line may be partial.
    std::fseek(in, size - PeltaApiLogFile::kKeepBytes, SEEK_SET);
    char buffer[16384];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0) {
        std::fwrite(buffer, 1, got, out);
    }
    std::fclose(in);
    std::fclose(out);
    // When the old log cannot be removed it stays in use and the copy is dropped.
    if (std::remove(path.c_str()) != 0) {
        std::remove(temp.c_str());
        return;
    }
    std::rename(temp.c_str(), path.c_str());
}

void OpenPeltaLog() {
    const std::string folder = Platform::AppFolders::GetInstance().GetDocumentsFolder();
    if (folder.empty()) {
        return;
    }
    const std::string path = folder + "/" + PeltaApiLogFile::kFileName;
    // Trimming must come before opening: it puts a new file at this path, and a stream opened
    // earlier would go on writing to the removed one. The size is checked here, at opening, and
    // not for each line.
    TrimPeltaLog(folder, path);
    g_peltaLogFile = OpenPeltaLogOwnerOnly(path, O_RDWR | O_CREAT | O_APPEND, "a+");
    if (g_peltaLogFile == nullptr) {
        return;
    }
    const PeltaLogStamp now = PeltaLogNow();
    // tm_year counts from 1900 and tm_mon from 0, hence the additions.
    std::fprintf(g_peltaLogFile,
                 "\n\n\n\n\n********** BEGIN LOG ON %04d-%02d-%02d %02d:%02d:%02d **********\n",
                 now.local.tm_year + 1900, now.local.tm_mon + 1, now.local.tm_mday, now.local.tm_hour,
                 now.local.tm_min, now.local.tm_sec);
    std::fflush(g_peltaLogFile);
}

} // namespace

std::string PeltaApiLogFile::UnitName(const char* file) {
    if (file == nullptr) {
        return "";
    }
    std::string path(file);
    const auto slash = path.rfind('/');
    // "a/b/Unit.cpp" gives "Unit.cpp"; a path without a slash is taken whole, and names are cut to
    // 63 characters.
    std::string unit = slash == std::string::npos ? path : path.substr(slash + 1);
    if (unit.size() > 63) {
        unit.resize(63);
    }
    return unit;
}

void PeltaApiLogFile::ResetInstance() {
    std::lock_guard<std::mutex> lock(g_peltaLogMutex);
    if (g_peltaLogFile != nullptr) {
        std::fclose(g_peltaLogFile);
        g_peltaLogFile = nullptr;
    }
}

void PeltaApiLog(const char* file, int line, const char* format, ...) {
    // Stops a build with assertions enabled; with NDEBUG the test below drops the line instead.
    assert(format != nullptr && "PeltaApiLog: PeltaApi/PeltaApiLog in_format");
    if (format == nullptr) {
        return;
    }
    va_list args;
    va_start(args, format);
    // The text is formatted twice, first to measure and then to write. vsnprintf uses up its
    // argument list, so the measuring pass gets a copy.
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // A negative length, meaning a formatting error, gives an empty message, and the line is still
    // logged.
    std::string message(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
    if (length > 0) {
        // The extra one is room for the terminator, which lands on the string's own closing null.
        std::vsnprintf(message.data(), message.size() + 1, format, args);
    }
    va_end(args);

    const PeltaLogStamp now = PeltaLogNow();
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "%.4d-%.2d-%.2d:%.2d:%.2d:%.2d:%.3d", now.local.tm_year + 1900,
                  now.local.tm_mon + 1, now.local.tm_mday, now.local.tm_hour, now.local.tm_min,
                  now.local.tm_sec, now.millis);
    const std::string unit = PeltaApiLogFile::UnitName(file);
    std::string where;
    if (!unit.empty()) {
        where = unit + ":" + std::to_string(line) + " ";
    }
    Platform::Log(Platform::LogLevel::Info, "PeltaApi", "%s -PELTAAPI- %s%s", stamp, where.c_str(),
                  message.c_str());

    std::lock_guard<std::mutex> lock(g_peltaLogMutex);
    if (g_peltaLogFile == nullptr) {
        OpenPeltaLog();
    }
    if (g_peltaLogFile != nullptr) {
        std::fprintf(g_peltaLogFile, "%s-PELTAAPI- %s%s\n", stamp, where.c_str(), message.c_str());
        // Flushing each line hands it to the system at once, so it is not lost in the stdio buffer
        // if the process dies.
        std::fflush(g_peltaLogFile);
    }
}
