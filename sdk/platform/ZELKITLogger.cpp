#include "sdk/platform/ZELKITLogger.h"

#include "platform/log/Log.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

ZELKITLogger* ZELKITLogger::sharedInstance() {
    static ZELKITLogger logger;
    return &logger;
}

void ZELKITLogger::zelkitLog(const char* format, ...) {
    if (format == nullptr) {
        return;
    }
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    const int size = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::vector<char> text(size > 0 ? static_cast<size_t>(size) + 1 : 1, '\0');
    if (size > 0) {
        std::vsnprintf(text.data(), text.size(), format, args);
    }
    va_end(args);
    Platform::Log(Platform::LogLevel::Info, "ZELKIT", "%s", text.data());
}
