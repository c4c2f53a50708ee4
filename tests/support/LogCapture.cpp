#include "tests/support/LogCapture.h"

#include <algorithm>

namespace TestSupport {

LogCapture::LogCapture(Platform::LogLevel level) {
    Platform::SetLogLevel(level);
    Platform::SetLogSink([this](Platform::LogLevel, const char*, const char* message) {
        const std::lock_guard<std::mutex> guard(m_lock);
        m_lines.emplace_back(message);
    });
}

LogCapture::~LogCapture() {
    Platform::SetLogSink(nullptr);
}

std::vector<std::string> LogCapture::Lines() const {
    const std::lock_guard<std::mutex> guard(m_lock);
    return m_lines;
}

bool LogCapture::Mentions(const std::string& text) const {
    const std::lock_guard<std::mutex> guard(m_lock);
    return std::any_of(m_lines.begin(), m_lines.end(),
                       [&text](const std::string& line) { return line.find(text) != std::string::npos; });
}

bool LogCapture::Begins(const std::string& text) const {
    const std::lock_guard<std::mutex> guard(m_lock);
    return std::any_of(m_lines.begin(), m_lines.end(),
                       [&text](const std::string& line) { return line.compare(0, text.size(), text) == 0; });
}

void LogCapture::Clear() {
    const std::lock_guard<std::mutex> guard(m_lock);
    m_lines.clear();
}

} // namespace TestSupport
