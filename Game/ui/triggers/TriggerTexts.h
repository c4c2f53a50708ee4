#pragma once

// Small text helpers the node-name triggers share: cutting typed texts, UTF-8 forms, name records, and the
// escaped form of a name kept in a send button's action text.

#include <cstddef>
#include <string>

#include "Game/protocol/core/GPUserName.h"
#include "engine/core/StringUtil.h"

namespace Game::TriggerText {

using Text = std::basic_string<unsigned int>;

// The first `count` characters.
inline Text FirstChars(const Text& text, size_t count) {
    return text.size() > count ? text.substr(0, count) : text;
}

inline std::string ToUTF8(const Text& text) {
    const std::basic_string<unsigned char> bytes = Engine::U32StringToUTF8(text);
    return std::string(bytes.begin(), bytes.end());
}

// A name record of the UTF-8 text, cut at a character boundary to the record's width.
inline GPUserName NameRecord(const std::string& utf8) {
    return GPUserName(utf8.c_str(), 0);
}

// Names written into an action text are escaped, so that no '&' or line break in a name reads as a
// command line when the action text runs: '%' '&' CR LF become "%25" "%26" "%0D" "%0A".
inline Text EscapeActionName(const Text& name) {
    static const char kHex[] = "0123456789ABCDEF";
    Text out;
    for (const unsigned int c : name) {
        if (c == '%' || c == '&' || c == '\r' || c == '\n') {
            out.push_back('%');
            out.push_back(static_cast<unsigned char>(kHex[c >> 4]));
            out.push_back(static_cast<unsigned char>(kHex[c & 15]));
        } else {
            out.push_back(c);
        }
    }
    return out;
}

inline Text UnescapeActionName(const Text& text) {
    auto hex = [](unsigned int c) -> int {
        if (c >= '0' && c <= '9') {
            return static_cast<int>(c - '0');
        }
        if (c >= 'A' && c <= 'F') {
            return static_cast<int>(c - 'A' + 10);
        }
        return -1;
    };
    Text out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && hex(text[i + 1]) >= 0 && hex(text[i + 2]) >= 0) {
            out.push_back(static_cast<unsigned int>(hex(text[i + 1]) * 16 + hex(text[i + 2])));
            i += 2;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

} // namespace Game::TriggerText
