#pragma once

#include <cstddef>
#include <string>

namespace Platform {

// One line of a reply's head, as the transfer hands it over (with its line break).
struct HttpHeadLine {
    enum Kind { kStatus, kEnd, kField, kOther };
    Kind kind = kOther;
    // For kStatus: the status code (0 when the line names none).
    int status = 0;
    // For kField: the name and value without surrounding white space.
    std::string name;
    std::string value;
};
HttpHeadLine ReadHttpHeadLine(const char* data, std::size_t size);

// Whether a text holds a word, without regard to case.
bool HttpContainsNoCase(const std::string& text, const char* word);

// Inflates a gzip (or zlib) stream; false when it is broken or grows above the reply limit.
bool HttpInflate(const std::string& packed, std::string& out);

} // namespace Platform
