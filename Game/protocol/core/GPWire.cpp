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

size_t Utf8WholeLength(const char* text, size_t length) {
    // The last sequence starts at most three bytes back; it is whole when its lead byte's length fits.
    for (size_t back = 1; back <= 4 && back <= length; ++back) {
        const uint8_t byte = static_cast<uint8_t>(text[length - back]);
        if ((byte & 0xC0) == 0x80) {
            continue;
        }
        const size_t need = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        return need > back ? length - back : length;
    }
    return length;
}

namespace {

void CopyPrefix(uint8_t* field, size_t width, const char* text, size_t length, size_t limit) {
    std::memset(field, 0, width);
    if (text == nullptr || width == 0) {
        return;
    }
    std::memcpy(field, text, Utf8PrefixLength(text, length, limit));
}

} // namespace

void CopyText(uint8_t* field, size_t width, const char* text, size_t length) {
    CopyPrefix(field, width, text, length, width);
}

void CopyText(uint8_t* field, size_t width, const char* text) {
    // Reading stops at the field width: the caller's buffer may be exactly that wide, with no terminator.
    // A text that reaches the width keeps its last character only when the character ends inside it.
    size_t length = text ? strnlen(text, width) : 0;
    CopyPrefix(field, width, text, length == width ? Utf8WholeLength(text, length) : length, width);
}

void CopyFixed(uint8_t* field, size_t width, const char* buffer) {
    std::memset(field, 0, width);
    if (buffer == nullptr) {
        return;
    }
    std::memcpy(field, buffer, strnlen(buffer, width));
}

void CopyTerminatedText(uint8_t* field, size_t width, const char* text) {
    size_t length = text ? strnlen(text, width) : 0;
    CopyPrefix(field, width, text, length, width == 0 ? 0 : width - 1);
}

} // namespace GPWire
