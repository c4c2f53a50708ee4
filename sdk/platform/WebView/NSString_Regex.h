#pragma once

#include <string>
#include <vector>

// Regular-expression helpers on texts: ECMAScript syntax, case-insensitive, over the whole text; "\Z" in a
// pattern stands for the end of the input.
namespace NSString_Regex {

bool isMatchedByRegex(const std::string& text, const std::string& pattern);
// The first match, or "" when the pattern does not compile or nothing matches.
std::string stringByRegex(const std::string& text, const std::string& pattern);
// Every match replaced by `templ` ("$1" for groups); the text unchanged when the pattern does not compile.
std::string stringByReplacingOccurrencesOfRegex(const std::string& text, const std::string& pattern,
                                                const std::string& templ);
std::vector<std::string> stringListByRegex(const std::string& text, const std::string& pattern);

} // namespace NSString_Regex
