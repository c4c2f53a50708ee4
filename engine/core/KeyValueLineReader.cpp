#include "engine/core/KeyValueLineReader.h"

namespace Engine {

namespace {

bool IsWhitespace(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

} // namespace

void KeyValueLineReader::SkipWhitespace() {
    int c;
    while ((c = getc_unlocked(m_file)) != EOF && IsWhitespace(c)) {
    }
    if (c != EOF) {
        std::ungetc(c, m_file);
    }
}

bool KeyValueLineReader::ReadLine(std::string& line) {
    line.clear();
    SkipWhitespace();
    if (m_first) {
        m_first = false;
        static const int kByteOrderMark[3] = {0xEF, 0xBB, 0xBF};
        int matched = 0;
        int c = 0;
        while (matched < 3 && (c = getc_unlocked(m_file)) == kByteOrderMark[matched]) {
            ++matched;
        }
        if (matched == 3) {
            SkipWhitespace();
        } else {
            // Not a mark: what was read belongs to the line. At most one byte can
            // be pushed back, so the matched prefix goes straight into the line.
            for (int i = 0; i < matched; ++i) {
                line.push_back(static_cast<char>(kByteOrderMark[i]));
            }
            if (c != EOF) {
                std::ungetc(c, m_file);
            }
        }
    }
    int c;
    while ((c = getc_unlocked(m_file)) != EOF && c != '\n' && c != '\r') {
        if (line.size() < kMaxLineLength) {
            line.push_back(static_cast<char>(c));
        }
    }
    if (c != EOF) {
        std::ungetc(c, m_file);
    }
    // Like a C string, a line ends at a zero byte.
    const std::size_t zero = line.find('\0');
    if (zero != std::string::npos) {
        line.resize(zero);
    }
    if (line.empty() && c == EOF) {
        return false;
    }
    SkipWhitespace();
    return true;
}

} // namespace Engine
