#pragma once

#include <map>
#include <string>

// The string helpers of the SDK's URL handling.
class URLExtend {
public:
    // Without leading and trailing white space and line ends (Unicode spaces, U+0009..U+000D, U+0085).
    static std::string trim(const std::string& text);
    // Escapes decoded, then escaped again as query values are: an escaped value is not escaped twice.
    static std::string stringByEncodeUrl(const std::string& text);
    // The "key=value" pairs after the first `separator`, keys and values percent-decoded; pieces that do not
    // split into exactly two parts with a key are skipped; a later key replaces an earlier one.
    static std::map<std::string, std::string> dictionaryByParseUrlFromSeparator(const std::string& text,
                                                                                const std::string& separator);
};
