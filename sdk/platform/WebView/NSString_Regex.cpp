/*
 * Each helper compiles its pattern anew through RegexCompile and turns a pattern that does not
 * compile into a quiet result, so a bad pattern raises no exception to the caller.
 */
#include "sdk/platform/WebView/NSString_Regex.h"

#include <optional>
// GCC 12 warns inside libstdc++'s regex compiler at -O1 (a false positive of its own headers).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <regex>

namespace {

std::optional<std::regex> RegexCompile(const std::string& pattern) {
    std::string translated;
    for (size_t i = 0; i < pattern.size(); ++i) {
        // A backslash is read together with the character after it, so an escaped backslash
        // followed by Z stays as it is: the pair is copied whole and the Z is then a plain letter.
        // A lone backslash at the end is copied and left for the compiler to refuse.
        if (pattern[i] == '\\' && i + 1 < pattern.size()) {
            if (pattern[i + 1] == 'Z') {
                translated += "$";
            } else {
                translated += pattern.substr(i, 2);
            }
            ++i;
        } else {
            translated += pattern[i];
        }
    }
    try {
        return std::regex(translated, std::regex::ECMAScript | std::regex::icase);
    } catch (const std::regex_error&) {
        return std::nullopt;
    }
}

} // namespace

namespace NSString_Regex {

bool isMatchedByRegex(const std::string& text, const std::string& pattern) {
    std::optional<std::regex> regex = RegexCompile(pattern);
    return regex && std::regex_search(text, *regex);
}

std::string stringByRegex(const std::string& text, const std::string& pattern) {
    std::optional<std::regex> regex = RegexCompile(pattern);
    std::smatch match;
    if (!regex || !std::regex_search(text, match, *regex)) {
        return "";
    }
    return match.str(0);
}

std::string stringByReplacingOccurrencesOfRegex(const std::string& text, const std::string& pattern,
                                                const std::string& templ) {
    std::optional<std::regex> regex = RegexCompile(pattern);
    return regex ? std::regex_replace(text, *regex, templ) : text;
}

std::vector<std::string> stringListByRegex(const std::string& text, const std::string& pattern) {
    std::vector<std::string> list;
    std::optional<std::regex> regex = RegexCompile(pattern);
    if (!regex) {
        return list;
    }
    // The iterator refers to the compiled regex, which must outlive the loop. Matches do not
    // overlap, and empty ones count: "a*" on "b" gives two empty strings.
    for (auto it = std::sregex_iterator(text.begin(), text.end(), *regex); it != std::sregex_iterator();
         ++it) {
        list.push_back(it->str(0));
    }
    return list;
}

} // namespace NSString_Regex

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
