/*
 * Turns bytes into Base64 text and back. The encoder takes three bytes at a time and completes a
 * tail of one or two with "=". The decoder passes over the text twice: first to count the usable
 * characters, which fixes the buffer size, then to pack each four of them into three bytes.
 */
#include "sdk/messenger_a/PeltaApi/PeltaApiBase64.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr char kPeltaBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// 0 to 63 is data, 64 marks "=" so that it still takes a place in its group of four, and -1 marks
// a character to pass over.
int PeltaBase64Value(unsigned char c) {
    if (c >= 'A' && c <= 'Z') {
        return c - 'A';
    }
    if (c >= 'a' && c <= 'z') {
        return c - 'a' + 26;
    }
    if (c >= '0' && c <= '9') {
        return c - '0' + 52;
    }
    if (c == '+') {
        return 62;
    }
    if (c == '/') {
        return 63;
    }
    if (c == '=') {
        return 64;
    }
    return -1;
}

} // namespace

char* PeltaApiBase64Encode(const void* bytes, std::size_t length, std::size_t* outLength) {
    // Keeps the text length and its terminator below from wrapping around std::size_t.
    if (length > (static_cast<std::size_t>(-1) / 4 - 1) * 3) {
        return nullptr;
    }
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    const std::size_t textLength = (length + 2) / 3 * 4;
    auto* text = static_cast<char*>(std::malloc(textLength + 1));
    if (text == nullptr) {
        return nullptr;
    }
    const auto* in = static_cast<const unsigned char*>(bytes);
    std::size_t o = 0;
    std::size_t i = 0;
    for (; i + 3 <= length; i += 3) {
        // "Man" is 0x4D616E, which splits into 19, 22, 5 and 46, so "TWFu".
        const unsigned v = (unsigned{in[i]} << 16) | (unsigned{in[i + 1]} << 8) | in[i + 2];
        text[o++] = kPeltaBase64Alphabet[(v >> 18) & 63];
        text[o++] = kPeltaBase64Alphabet[(v >> 12) & 63];
        text[o++] = kPeltaBase64Alphabet[(v >> 6) & 63];
        text[o++] = kPeltaBase64Alphabet[v & 63];
    }
    // One byte left over fills two characters: "M" gives 19 and 16, so "TQ==".
    if (length - i == 1) {
        const unsigned v = unsigned{in[i]} << 16;
        text[o++] = kPeltaBase64Alphabet[(v >> 18) & 63];
        text[o++] = kPeltaBase64Alphabet[(v >> 12) & 63];
        text[o++] = '=';
        text[o++] = '=';
    } else if (length - i == 2) {
        const unsigned v = (unsigned{in[i]} << 16) | (unsigned{in[i + 1]} << 8);
        text[o++] = kPeltaBase64Alphabet[(v >> 18) & 63];
        text[o++] = kPeltaBase64Alphabet[(v >> 12) & 63];
        text[o++] = kPeltaBase64Alphabet[(v >> 6) & 63];
        text[o++] = '=';
    }
    text[o] = '\0';
    if (outLength != nullptr) {
        *outLength = o;
    }
    return text;
}

unsigned char* PeltaApiBase64Decode(const char* text, std::size_t length, std::size_t* outLength) {
    if (text == nullptr) {
        return nullptr;
    }
    std::size_t count = 0;
    for (std::size_t i = 0; i < length; ++i) {
        if (PeltaBase64Value(static_cast<unsigned char>(text[i])) >= 0) {
            ++count;
        }
    }
    // From here on the last group is sure to be complete, and the size below is at least 3.
    if (count == 0 || count % 4 != 0) {
        return nullptr;
    }
    std::size_t size = count / 4 * 3;
    auto* bytes = static_cast<unsigned char*>(std::malloc(size));
    if (bytes == nullptr) {
        return nullptr;
    }
    int group[4] = {0, 0, 0, 0};
    int filled = 0;
    std::size_t o = 0;
    // Each group overwrites both flags, so after the loop they describe the last one.
    bool thirdFill = false;
    bool fourthFill = false;
    for (std::size_t i = 0; i < length; ++i) {
        const int value = PeltaBase64Value(static_cast<unsigned char>(text[i]));
        if (value < 0) {
            continue;
        }
        group[filled++] = value;
        if (filled == 4) {
            thirdFill = group[2] == 64;
            fourthFill = group[3] == 64;
            unsigned v = 0;
            for (int g : group) {
                v = (v << 6) | static_cast<unsigned>(g == 64 ? 0 : g);
            }
            bytes[o++] = static_cast<unsigned char>(v >> 16);
            bytes[o++] = static_cast<unsigned char>(v >> 8);
            bytes[o++] = static_cast<unsigned char>(v);
            filled = 0;
        }
    }
    // "TQ==" decodes into a 3-byte buffer, but the reported size is 3 - 2 = 1.
    if (thirdFill) {
        size -= 2;
    } else if (fourthFill) {
        size -= 1;
    }
    if (outLength != nullptr) {
        *outLength = size;
    }
    return bytes;
}
