/*
 * Turns the raw pieces of an HTTP reply into usable values: head lines are sorted into status,
 * end, field or other, and compressed bodies are unpacked. The functions keep no state between
 * calls, so the caller must put the lines together into one head. Malformed input is reported
 * through the result: status 0, kind kOther or false.
 */
#include "platform/http/HttpReplyParts.h"

#include "platform/http/HttpRequest.h"

#include <zlib.h>

#include <strings.h>

#include <cstring>

namespace Platform {

namespace {

// Without white space or line-break characters at either end.
std::string HttpTrim(const std::string& text) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && blank(text[begin])) {
        ++begin;
    }
    while (end > begin && blank(text[end - 1])) {
        --end;
    }
    return text.substr(begin, end - begin);
}

} // namespace

HttpHeadLine ReadHttpHeadLine(const char* data, std::size_t size) {
    const std::string line(data, size);
    HttpHeadLine read;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // It comes before the colon search, so a status line with a colon in its reason text is not
    // taken for a field.
    if (line.rfind("HTTP/", 0) == 0) {
        read.kind = HttpHeadLine::kStatus;
        // Three digits after the first space, then no further digit; anything else names no status.
        const std::size_t space = line.find(' ');
        // In "HTTP/1.1 204 No Content" the space is at 8, so the digits are at 9 to 11 and at
        // least 12 characters are needed. "HTTP/2 2000" keeps status 0 because a fourth digit
        // follows.
        if (space != std::string::npos && line.size() >= space + 4) {
            int status = 0;
            for (std::size_t i = space + 1; i < space + 4; ++i) {
                if (line[i] < '0' || line[i] > '9') {
                    return read;
                }
                status = status * 10 + (line[i] - '0');
            }
            if (line.size() > space + 4 && line[space + 4] >= '0' && line[space + 4] <= '9') {
                return read;
            }
            read.status = status;
        }
        return read;
    }
    const std::string trimmed = HttpTrim(line);
    if (trimmed.empty()) {
        read.kind = HttpHeadLine::kEnd;
        return read;
    }
    const std::size_t colon = trimmed.find(':');
    if (colon != std::string::npos) {
        read.kind = HttpHeadLine::kField;
        read.name = HttpTrim(trimmed.substr(0, colon));
        read.value = HttpTrim(trimmed.substr(colon + 1));
    }
    return read;
}

bool HttpContainsNoCase(const std::string& text, const char* word) {
    const std::size_t length = std::strlen(word);
    if (text.size() < length) {
        return false;
    }
    // The bound keeps the comparison inside the text; an empty word matches at once, even in an
    // empty text.
    for (std::size_t at = 0; at + length <= text.size(); ++at) {
        if (strncasecmp(text.data() + at, word, length) == 0) {
            return true;
        }
    }
    return false;
}

bool HttpInflate(const std::string& packed, std::string& out) {
    z_stream stream{};
    // 15 is zlib's largest window, and adding 32 makes it detect a gzip or zlib header by itself.
    if (inflateInit2(&stream, 15 + 32) != Z_OK) {
        return false;
    }
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    stream.avail_in = static_cast<uInt>(packed.size());
    std::string result;
    char buffer[16384];
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof buffer;
        status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) {
            break;
        }
        result.append(buffer, sizeof buffer - stream.avail_out);
        // Checked after each 16384-byte block, so a small input that expands enormously is stopped
        // at most one block past the limit.
        if (result.size() > HttpRequest::kMaxReplyBytes) {
            status = Z_MEM_ERROR;
            break;
        }
        // A full output buffer may mean more output is pending even with no input left, so only a
        // partly filled one proves the stream was cut short.
        if (status == Z_OK && stream.avail_in == 0 && stream.avail_out != 0) {
            // Input ended before the stream did.
            status = Z_DATA_ERROR;
        }
    }
    inflateEnd(&stream);
    if (status != Z_STREAM_END) {
        return false;
    }
    // The caller's string is replaced only on success; every failure leaves it as it was.
    out.swap(result);
    return true;
}

} // namespace Platform
