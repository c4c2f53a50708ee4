#pragma once

#include "platform/log/Log.h"

#include <mutex>
#include <string>
#include <vector>

namespace TestSupport {

// Keeps the log lines of a level and above, from any thread, while it lives; the lines go nowhere else.
class LogCapture {
public:
    explicit LogCapture(Platform::LogLevel level = Platform::LogLevel::Error);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> Lines() const;
    // Whether a kept line holds the text.
    bool Mentions(const std::string& text) const;
    // Whether a kept line begins with the text.
    bool Begins(const std::string& text) const;
    void Clear();

private:
    mutable std::mutex m_lock;
    std::vector<std::string> m_lines;
};

} // namespace TestSupport
