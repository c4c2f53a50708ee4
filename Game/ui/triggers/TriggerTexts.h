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

// A name from outside (a player's nickname, a guild's name, an account or messenger id) goes into an action
// text only through EscapeActionName and comes out only through UnescapeActionName, once. The touched node's
// '&' chain reads the action text narrowed to the low byte of each character, so every character whose low
// byte is '%', '&', CR or LF is escaped, whatever its high bytes: '%' '&' CR LF themselves as "%25" "%26"
// "%0D" "%0A", any other as "%u" and four hex digits, or "%U" and eight above U+FFFF. The escaped text,
// narrowed, holds no '&', CR or LF, and each '%' in it starts an escape, so the reverse gives the name back
// exactly.
Text EscapeActionName(const Text& name);
Text UnescapeActionName(const Text& text);

} // namespace Game::TriggerText
