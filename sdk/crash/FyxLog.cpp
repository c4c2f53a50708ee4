#include "sdk/crash/FyxLog.h"

#include "platform/log/Log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

namespace FyxLogging {
namespace {

std::atomic<int> g_fyxLogLevel{0};

} // namespace

int GetLevel() {
    return g_fyxLogLevel.load(std::memory_order_relaxed);
}

void SetLevel(int level) {
    g_fyxLogLevel.store(level, std::memory_order_relaxed);
}

bool Allows(const char* line) {
    const int level = GetLevel();
    if (std::strncmp(line, "FYX_ERROR:", 10) == 0) {
        return level >= 1;
    }
    if (std::strncmp(line, "FYX_WARN:", 9) == 0) {
        return level >= 3;
    }
    if (std::strncmp(line, "FYX_INFO:", 9) == 0) {
        return level >= 4;
    }
    return true;
}

void Print(const char* format, ...) {
    if (!Allows(format)) {
        return;
    }
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    const int size = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string line(size > 0 ? static_cast<size_t>(size) : 0, '\0');
    if (size > 0) {
        std::vsnprintf(line.data(), line.size() + 1, format, args);
    }
    va_end(args);
    const Platform::LogLevel level =
        std::strncmp(line.c_str(), "FYX_ERROR:", 10) == 0 ? Platform::LogLevel::Error
        : std::strncmp(line.c_str(), "FYX_WARN:", 9) == 0 ? Platform::LogLevel::Warning
                                                          : Platform::LogLevel::Info;
    Platform::Log(level, "Fyx", "%s", line.c_str());
}

} // namespace FyxLogging
