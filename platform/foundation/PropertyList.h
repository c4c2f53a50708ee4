#pragma once

#include "platform/foundation/PlistValue.h"

#include <optional>
#include <string>
#include <string_view>

namespace Platform {

// XML property lists (the "PropertyList-1.0" document type): dictionaries, arrays, strings, integers,
// reals, booleans, dates and data. The reader is bounded (size and nesting limits below) and answers
// nothing, with a reason, for any input it cannot read whole; it never reads past its text. Files are written
// atomically (a new owner-only file renamed over the old one), so a crash leaves the old or the new list.
class PropertyList {
public:
    static constexpr std::size_t kMaxInputBytes = 64u * 1024u * 1024u;
    static constexpr int kMaxDepth = 128;

    static std::optional<PlistValue> Parse(std::string_view xml, std::string* error = nullptr);
    // The whole document, UTF-8, tab-indented like the system's writer.
    static std::string Write(const PlistValue& value);

    // Nothing when the file is missing, unreadable, too large or not a property list.
    static std::optional<PlistValue> ReadFile(const std::string& path, std::string* error = nullptr);
    // `mode` is the file's permission bits (owner-only by default). False when it cannot be written; the
    // old file is kept then.
    static bool WriteFile(const std::string& path, const PlistValue& value, unsigned mode = 0600);

    // "2015-03-07T01:05:01Z" for a date (whole seconds, UTC), and back; nothing for a bad text.
    static std::string FormatDate(double secondsSince2001);
    static std::optional<double> ParseDate(std::string_view text);
    // Standard Base64 with padding; the decoder skips white space and refuses anything else.
    static std::string EncodeBase64(const std::string& bytes);
    static std::optional<std::string> DecodeBase64(std::string_view text);
};

} // namespace Platform
