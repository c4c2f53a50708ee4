/*
 * Escapes names for action texts and restores them. EscapeActionName picks the characters to
 * replace and writes their hex form, and UnescapeActionName reads the same three forms back, so a
 * change to one side needs the same change in the other.
 */
#include "Game/ui/triggers/TriggerTexts.h"

namespace Game::TriggerText {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

// Tests the low byte only: U+0126 counts as a mark because its low byte is 0x26, the '&'.
bool ChainReadsAsMark(unsigned int c) {
    const unsigned int low = c & 0xFFu;
    return low == '%' || low == '&' || low == '\r' || low == '\n';
}

void AppendHex(Text& out, unsigned int value, int digits) {
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) {
        out.push_back(static_cast<unsigned char>(kHexDigits[(value >> shift) & 15u]));
    }
}

int HexValue(unsigned int c) {
    if (c >= '0' && c <= '9') {
        return static_cast<int>(c - '0');
    }
    if (c >= 'A' && c <= 'F') {
        return static_cast<int>(c - 'A' + 10);
    }
    // Lower-case digits are refused too, as AppendHex writes upper case only.
    return -1;
}

// The value of `digits` hex digits at `at`, or false when the text holds fewer there.
bool ReadHex(const Text& text, size_t at, int digits, unsigned int& value) {
    // Needs `at` to be no larger than the text size, or the unsigned subtraction would wrap; the
    // caller's i + 1 < size check ensures it.
    if (text.size() - at < static_cast<size_t>(digits)) {
        return false;
    }
    value = 0;
    for (int i = 0; i < digits; ++i) {
        const int digit = HexValue(text[at + static_cast<size_t>(i)]);
        if (digit < 0) {
            return false;
        }
        value = (value << 4) | static_cast<unsigned int>(digit);
    }
    return true;
}

} // namespace

Text EscapeActionName(const Text& name) {
    Text out;
    out.reserve(name.size());
    for (const unsigned int c : name) {
        if (!ChainReadsAsMark(c)) {
            out.push_back(c);
            continue;
        }
        out.push_back('%');
        // The shortest form that holds the value is used: '&' becomes "%26", U+0126 "%u0126" and
        // U+10026 "%U00010026".
        if (c < 0x100u) {
            AppendHex(out, c, 2);
        } else if (c <= 0xFFFFu) {
            out.push_back('u');
            AppendHex(out, c, 4);
        } else {
            out.push_back('U');
            AppendHex(out, c, 8);
        }
    }
    return out;
}

Text UnescapeActionName(const Text& text) {
    Text out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size()) {
            // "%u" and four digits, "%U" and eight, else two digits right after the '%'.
            const unsigned int form = text[i + 1];
            const int digits = form == 'u' ? 4 : form == 'U' ? 8 : 2;
            const size_t first = digits == 2 ? i + 1 : i + 2;
            unsigned int value = 0;
            if (ReadHex(text, first, digits, value)) {
                out.push_back(value);
                // Stops on the last digit because the loop adds one: for "%26" at 0, i becomes 2
                // and reading goes on at 3.
                i = first + static_cast<size_t>(digits) - 1;
                continue;
            }
        }
        // A '%' without a full escape behind it stays as it is, so "50%" comes back unchanged.
        out.push_back(text[i]);
    }
    return out;
}

} // namespace Game::TriggerText
