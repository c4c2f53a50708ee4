#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Safe readers of replies, URL queries and configuration dictionaries, and the string and data helpers the
// platform SDK shares. Every dictionary getter answers its default when the dictionary is not an object,
// the key is empty or missing, or the value is null.
namespace KFExtension {

// The most the gzip reader inflates; anything larger gives nothing.
constexpr std::size_t kMaxInflatedSize = 16u * 1024u * 1024u;

// Operations of stringValueForKey on a string value.
constexpr int kStringTrim = 0;
constexpr int kStringTrimAndDecode = 1;
constexpr int kStringAsStored = 2;

// Without leading and trailing white space and line ends.
std::string trim(const std::string& text);
// Backslash-u escapes (four hex digits) become their characters, the four characters "\r\n" a line feed,
// the other backslash escapes of a quoted property-list string their characters; nothing when an escape is
// malformed.
std::optional<std::string> decodeUnicode(const std::string& text);
// gzip (level 9) of the text up to its first zero byte; nothing for an empty text.
std::optional<std::vector<uint8_t>> compressGZip(const std::string& text);
// Inflates gzip or zlib data into UTF-8 text; nothing for empty, truncated, oversized or non-UTF-8 data.
std::optional<std::string> decompressGZip(const std::vector<uint8_t>& data);
std::optional<std::string> decompressGZip(const uint8_t* data, std::size_t size);
bool IsValidUtf8(const std::string& text);

nlohmann::json dictionaryValueForKey(const nlohmann::json& dict, const std::string& key,
                                     const nlohmann::json& defaultValue);
nlohmann::json arrayValueForKey(const nlohmann::json& dict, const std::string& key,
                                const nlohmann::json& defaultValue);
// A string by the operation; a number as its decimal text (no operation); anything else the default.
std::string stringValueForKey(const nlohmann::json& dict, const std::string& key,
                              const std::string& defaultValue, int operation);
// Numbers convert; strings read their leading number ("12ab" gives 12, "ab" 0); anything else the default.
// A value beyond the result's range gives its nearest end.
int intValueForKey(const nlohmann::json& dict, const std::string& key, int defaultValue);
int64_t longLongValueForKey(const nlohmann::json& dict, const std::string& key, int64_t defaultValue);
double doubleValueForKey(const nlohmann::json& dict, const std::string& key, double defaultValue);
float floatValueForKey(const nlohmann::json& dict, const std::string& key, float defaultValue);
// Numbers: not zero. Strings: a leading "Y", "y", "T", "t" or non-zero digit (after blanks, sign and
// zeros). Lists and dictionaries: the default.
bool boolValueForKey(const nlohmann::json& dict, const std::string& key, bool defaultValue);

// The value of its kind, else nothing. Data travels as a string of bytes.
std::optional<std::string> stringForKey(const nlohmann::json& dict, const std::string& key);
std::optional<std::string> dataForKey(const nlohmann::json& dict, const std::string& key);
std::optional<nlohmann::json> numberForKey(const nlohmann::json& dict, const std::string& key);

} // namespace KFExtension
