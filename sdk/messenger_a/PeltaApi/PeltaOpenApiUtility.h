#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Opening URLs through the app-URL layer, and base64 of texts and bytes.
class PeltaOpenApiUtility {
public:
    // False for none.
    static bool canOpenURL(const std::optional<std::string>& url);
    // 0 opened, -1 not (also for none; "unable to open url:%s" when no application owns the scheme).
    static std::int32_t openURL(const std::optional<std::string>& url);
    static std::optional<std::string> base64EncodedStringWithData(const std::optional<std::string>& data);
    static std::optional<std::string>
    base64EncodedStringWithUTF8String(const std::optional<std::string>& text);
    // None when the text is none or does not decode.
    static std::optional<std::string> dataWithBase64EncodedString(const std::optional<std::string>& text);
    static std::optional<std::string> UTF8StringWithBase64String(const std::optional<std::string>& text);
};
