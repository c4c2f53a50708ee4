#include "Game/protocol/core/GPWire.h"

namespace GPWire {

size_t Utf8PrefixLength(const char* text, size_t length, size_t limit) {
    if (length <= limit) {
        return length;
    }
    // text[cut] is the first byte left out; while it continues a sequence, that sequence started before
    // the cut and would be split. A sequence is at most four bytes long.
    for (size_t back = 0; back < 4 && back <= limit; ++back) {
        size_t cut = limit - back;
        if ((static_cast<uint8_t>(text[cut]) & 0xC0) != 0x80) {
            return cut;
        }
    }
    return limit;
}

void CopyText(uint8_t* field, size_t width, const char* text, size_t length) {
    std::memset(field, 0, width);
    if (text == nullptr || width == 0) {
        return;
    }
    size_t n = Utf8PrefixLength(text, length, width - 1);
    std::memcpy(field, text, n);
}

void CopyText(uint8_t* field, size_t width, const char* text) {
    // Reading stops at the field width: a longer text is cut anyway, and no byte past it is looked at.
    size_t length = text ? strnlen(text, width) : 0;
    CopyText(field, width, text, length);
}

void CopyFixed(uint8_t* field, size_t width, const char* buffer) {
    std::memset(field, 0, width);
    if (buffer == nullptr) {
        return;
    }
    std::memcpy(field, buffer, strnlen(buffer, width));
}

} // namespace GPWire
