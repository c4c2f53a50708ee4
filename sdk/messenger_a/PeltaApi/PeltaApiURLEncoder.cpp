#include "sdk/messenger_a/PeltaApi/PeltaApiURLEncoder.h"

#include "platform/foundation/AppUrl.h"

namespace {

// What a URL may hold: unreserved, reserved and "%" characters, nothing else.
bool IsPeltaUrlCharacter(unsigned char c) {
    if (c <= 0x20 || c >= 0x7f) {
        return false;
    }
    return c != '"' && c != '<' && c != '>' && c != '\\' && c != '^' && c != '`' && c != '{' && c != '|' &&
           c != '}';
}

} // namespace

std::optional<std::string> PeltaApiURLEncoder::urlWithScheme(const std::string& scheme,
                                                             const std::string& host, const std::string& path,
                                                             const PeltaQueryItems& queryItem) {
    if (scheme.empty()) {
        return std::nullopt;
    }
    std::string text = scheme + "://" + host + path;
    if (!queryItem.empty()) {
        text += "?";
        for (const auto& [name, value] : queryItem) {
            text += name + "=" + value + "&";
        }
        text.pop_back();
    }
    for (const char c : text) {
        if (!IsPeltaUrlCharacter(static_cast<unsigned char>(c))) {
            return std::nullopt;
        }
    }
    if (!Platform::AppUrl::Parse(text)) {
        return std::nullopt;
    }
    return text;
}
