#include "platform/log/Log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace Platform {
namespace {

std::atomic<LogLevel> g_level{LogLevel::Info};

// Threads log too (the kit's networker, the download workers), so the sink is guarded.
std::mutex& SinkMutex() {
    static std::mutex mutex;
    return mutex;
}

LogSink& Sink() {
    static LogSink sink;
    return sink;
}

const char* LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug:
        return "debug";
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    case LogLevel::Off:
        break;
    }
    return "off";
}

} // namespace

void SetLogLevel(LogLevel level) {
    g_level.store(level);
}
LogLevel GetLogLevel() {
    return g_level.load();
}

bool IsLogEnabled(LogLevel level) {
    return level != LogLevel::Off && level >= g_level.load();
}

void SetLogLevelFromEnvironment(LogLevel fallback) {
    const char* value = std::getenv("KELVARIN_LOG");
    LogLevel level = fallback;
    if (value != nullptr) {
        for (LogLevel candidate :
             {LogLevel::Debug, LogLevel::Info, LogLevel::Warning, LogLevel::Error, LogLevel::Off}) {
            if (std::strcmp(value, LevelName(candidate)) == 0)
                level = candidate;
        }
    }
    SetLogLevel(level);
}

void SetLogSink(LogSink sink) {
    std::lock_guard<std::mutex> lock(SinkMutex());
    Sink() = std::move(sink);
}

void Log(LogLevel level, const char* tag, const char* format, ...) {
    if (!IsLogEnabled(level))
        return;
    char message[2048];
    va_list args;
    va_start(args, format);
    std::vsnprintf(message, sizeof message, format, args);
    va_end(args);

    std::lock_guard<std::mutex> lock(SinkMutex());
    if (Sink()) {
        Sink()(level, tag != nullptr ? tag : "", message);
        return;
    }
    std::fprintf(stderr, "[%s] %s: %s\n", LevelName(level), tag != nullptr ? tag : "", message);
}

} // namespace Platform
