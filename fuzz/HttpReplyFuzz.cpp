// What the HTTP layer reads of a server's reply before any SDK sees it: the lines of the reply's head (status
// lines, fields, the blank end) and the gzip body inflater. The first byte picks: even, the rest is the head,
// cut into lines as the transfer hands them over; odd, the rest is a gzip body.
#include "platform/http/HttpReplyParts.h"
#include "platform/http/HttpRequest.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace HttpReplyFuzzTarget {

bool HasOuterSpace(const std::string& text) {
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    return !text.empty() && (space(text.front()) || space(text.back()));
}

void ReadHead(const char* data, size_t size) {
    size_t start = 0;
    while (start < size) {
        size_t end = start;
        while (end < size && data[end] != '\n') {
            ++end;
        }
        end = end < size ? end + 1 : end;
        const Platform::HttpHeadLine line = Platform::ReadHttpHeadLine(data + start, end - start);
        if (line.status < 0 || line.status > 999 || HasOuterSpace(line.name) || HasOuterSpace(line.value) ||
            line.name.size() + line.value.size() > end - start ||
            (line.kind != Platform::HttpHeadLine::kField && (!line.name.empty() || !line.value.empty()))) {
            std::abort();
        }
        Platform::HttpContainsNoCase(line.value, "gzip");
        start = end;
    }
}

} // namespace HttpReplyFuzzTarget

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace HttpReplyFuzzTarget;
    if (size == 0) {
        return 0;
    }
    const char* rest = reinterpret_cast<const char*>(data + 1);
    if ((data[0] & 1) == 0) {
        ReadHead(rest, size - 1);
        return 0;
    }
    std::string plain = "kept";
    if (Platform::HttpInflate(std::string(rest, size - 1), plain)) {
        if (plain.size() > Platform::HttpRequest::kMaxReplyBytes) {
            std::abort();
        }
    } else if (plain != "kept") {
        // A refused body leaves the output as it was.
        std::abort();
    }
    return 0;
}
