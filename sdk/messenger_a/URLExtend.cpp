#include "sdk/messenger_a/URLExtend.h"

#include "platform/foundation/AppUrl.h"
#include "sdk/messenger_a/QuenmarRequest.h"

#include <cstdint>
#include <vector>

namespace {

bool IsQuenmarBlank(std::uint32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

// The code point starting at `i` and its length in bytes (a stray byte counts as itself).
std::pair<std::uint32_t, std::size_t> QuenmarCodePointAt(const std::string& s, std::size_t i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    std::size_t len = c < 0x80             ? 1
                      : (c & 0xE0) == 0xC0 ? 2
                      : (c & 0xF0) == 0xE0 ? 3
                      : (c & 0xF8) == 0xF0 ? 4
                                           : 1;
    if (i + len > s.size()) {
        return {c, 1};
    }
    std::uint32_t code = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    for (std::size_t k = 1; k < len; ++k) {
        code = (code << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    }
    return {code, len};
}

} // namespace

std::string URLExtend::trim(const std::string& text) {
    std::vector<std::pair<std::size_t, std::size_t>> points;
    for (std::size_t i = 0; i < text.size();) {
        const auto [code, len] = QuenmarCodePointAt(text, i);
        points.emplace_back(i, IsQuenmarBlank(code) ? 0 : len);
        i += len;
    }
    std::size_t first = 0;
    while (first < points.size() && points[first].second == 0) {
        ++first;
    }
    if (first == points.size()) {
        return std::string();
    }
    std::size_t last = points.size() - 1;
    while (points[last].second == 0) {
        --last;
    }
    const std::size_t begin = points[first].first;
    const std::size_t end = points[last].first + points[last].second;
    return text.substr(begin, end - begin);
}

std::string URLExtend::stringByEncodeUrl(const std::string& text) {
    // A malformed escape leaves the text as it is before escaping.
    const std::string decoded = Platform::AppUrl::PercentDecode(text).value_or(text);
    return QuenmarRequest::escapeValue(decoded);
}

std::map<std::string, std::string>
URLExtend::dictionaryByParseUrlFromSeparator(const std::string& text, const std::string& separator) {
    std::map<std::string, std::string> result;
    const auto at = separator.empty() ? std::string::npos : text.find(separator);
    if (at == std::string::npos) {
        return result;
    }
    const std::string rest = text.substr(at + separator.size());
    std::size_t start = 0;
    while (start <= rest.size()) {
        std::size_t end = rest.find('&', start);
        if (end == std::string::npos) {
            end = rest.size();
        }
        const std::string piece = rest.substr(start, end - start);
        const auto eq = piece.find('=');
        if (eq != std::string::npos && eq > 0 && piece.find('=', eq + 1) == std::string::npos) {
            auto key = Platform::AppUrl::PercentDecode(piece.substr(0, eq));
            auto value = Platform::AppUrl::PercentDecode(piece.substr(eq + 1));
            if (key && value) {
                result[*key] = *value;
            }
        }
        start = end + 1;
    }
    return result;
}
