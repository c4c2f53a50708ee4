#include "sdk/payment/RZURLTool.h"

#include "platform/log/Log.h"
#include "sdk/payment/BaseHttp.h"

namespace {

bool PayValidUtf8(const std::string& text) {
    std::size_t at = 0;
    while (at < text.size()) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const int extra = lead < 0x80             ? 0
                          : (lead & 0xE0) == 0xC0 ? 1
                          : (lead & 0xF0) == 0xE0 ? 2
                          : (lead & 0xF8) == 0xF0 ? 3
                                                  : -1;
        if (extra < 0 || (extra > 0 && at + static_cast<std::size_t>(extra) >= text.size())) {
            return false;
        }
        for (int i = 1; i <= extra; ++i) {
            if ((static_cast<unsigned char>(text[at + static_cast<std::size_t>(i)]) & 0xC0) != 0x80) {
                return false;
            }
        }
        at += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

bool PayPercentDecode(const std::string& text, std::string* out) {
    const auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') {
            return c - '0';
        }
        if (c >= 'a' && c <= 'f') {
            return c - 'a' + 10;
        }
        if (c >= 'A' && c <= 'F') {
            return c - 'A' + 10;
        }
        return -1;
    };
    std::string decoded;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '%') {
            decoded.push_back(text[at]);
            continue;
        }
        if (at + 2 >= text.size() || digit(text[at + 1]) < 0 || digit(text[at + 2]) < 0) {
            return false;
        }
        decoded.push_back(static_cast<char>(digit(text[at + 1]) * 16 + digit(text[at + 2])));
        at += 2;
    }
    if (!PayValidUtf8(decoded)) {
        return false;
    }
    *out = decoded;
    return true;
}

} // namespace

std::string RZURLTool::urlEncode(const std::string& text, int count) {
    if (text.empty()) {
        Platform::Log(Platform::LogLevel::Info, "RZCorra", "编码内容为空");
        return std::string();
    }
    std::string encoded = text;
    for (int i = 0; i < count; ++i) {
        encoded = PayUrlEncode(encoded);
    }
    return encoded;
}

std::string RZURLTool::urlDecode(const std::string& text, int count) {
    if (text.empty()) {
        Platform::Log(Platform::LogLevel::Info, "RZCorra", "编码内容为空");
        return std::string();
    }
    std::string decoded = text;
    for (int i = 0; i < count; ++i) {
        std::string next;
        if (!PayPercentDecode(decoded, &next)) {
            // The text itself may be a secret (a body value): only the failure is logged.
            Platform::Log(Platform::LogLevel::Warning, "RZCorra", "url encode err: %s", "malformed escape");
            return decoded;
        }
        decoded = next;
    }
    return decoded;
}
