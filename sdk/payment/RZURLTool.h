#pragma once

#include <string>

// Percent-encoding of form values (UTF-8 bytes).
class RZURLTool {
public:
    // The text percent-encoded `count` times over: every byte but letters, digits and "-._~" is escaped
    // (so "!*'();:@&=+$,/?%#[]" are too). An empty text logs and gives ""; a count below 1 gives the text.
    static std::string urlEncode(const std::string& text, int count);
    // The inverse, `count` times; a malformed escape or bytes that are not UTF-8 log and stop there (the
    // text as far as it got).
    static std::string urlDecode(const std::string& text, int count);
};
