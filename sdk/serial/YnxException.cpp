#include "sdk/serial/YnxException.h"

#include <cstdarg>
#include <cstdio>

namespace analyticsplo {

YnxDecodeException::~YnxDecodeException() = default;

void ThrowYnxDecode(const char* format, ...) {
    char text[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    throw YnxDecodeException(text);
}

} // namespace analyticsplo
