#pragma once

#include <cstdio>
#include <string>

namespace Engine {

// Reads the lines of a key/value text file: blank lines and leading
// whitespace are skipped, trailing whitespace is kept, a UTF-8 byte order
// mark before the first line is dropped. A line holds at most 1,023 bytes;
// the rest of a longer line is skipped, so the lines after it stay in step.
class KeyValueLineReader {
public:
    explicit KeyValueLineReader(std::FILE* file) : m_file(file) {}

    // False at the end of the file.
    bool ReadLine(std::string& line);

    static constexpr std::size_t kMaxLineLength = 1023;

private:
    void SkipWhitespace();

    std::FILE* m_file;
    bool m_first = true;
};

} // namespace Engine
