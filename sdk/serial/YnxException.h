#pragma once

#include <stdexcept>
#include <string>

namespace analyticsplo {

class YnxException : public std::runtime_error {
public:
    explicit YnxException(const std::string& message) : std::runtime_error(message) {}
};

// Every failure of the tagged format's writer and reader.
class YnxDecodeException : public YnxException {
public:
    explicit YnxDecodeException(const std::string& message) : YnxException(message) {}
    ~YnxDecodeException() override;
};

// Throws a YnxDecodeException with a printf-style message.
[[noreturn]] void ThrowYnxDecode(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace analyticsplo
