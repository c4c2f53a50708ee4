#pragma once

#include <map>
#include <optional>
#include <string>

using PeltaQueryItems = std::map<std::string, std::string>;

// "scheme://hostpath?name=value&..." with the values as they are (no percent escapes).
class PeltaApiURLEncoder {
public:
    // None without a scheme or when the text is not a valid URL (a raw value holding a blank, say).
    static std::optional<std::string> urlWithScheme(const std::string& scheme, const std::string& host,
                                                    const std::string& path,
                                                    const PeltaQueryItems& queryItem);
};
