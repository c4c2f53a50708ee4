#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

// Byte-level access to packed little-endian records. Fields sit at any offset (a u32 at 71, a u64 at 7), so
// every access goes through memcpy: no alignment is assumed and nothing is type-punned.
namespace GPWire {

inline uint8_t LoadU8(const uint8_t* at) {
    return at[0];
}
inline uint16_t LoadU16(const uint8_t* at) {
    return static_cast<uint16_t>(at[0] | at[1] << 8);
}
inline uint32_t LoadU32(const uint8_t* at) {
    uint32_t v;
    std::memcpy(&v, at, 4);
    if constexpr (std::endian::native == std::endian::big) {
        v = __builtin_bswap32(v);
    }
    return v;
}
inline uint64_t LoadU64(const uint8_t* at) {
    uint64_t v;
    std::memcpy(&v, at, 8);
    if constexpr (std::endian::native == std::endian::big) {
        v = __builtin_bswap64(v);
    }
    return v;
}
inline int8_t LoadI8(const uint8_t* at) {
    return static_cast<int8_t>(at[0]);
}
inline int16_t LoadI16(const uint8_t* at) {
    return static_cast<int16_t>(LoadU16(at));
}
inline int32_t LoadI32(const uint8_t* at) {
    return static_cast<int32_t>(LoadU32(at));
}
inline int64_t LoadI64(const uint8_t* at) {
    return static_cast<int64_t>(LoadU64(at));
}
inline float LoadF32(const uint8_t* at) {
    return std::bit_cast<float>(LoadU32(at));
}

inline void StoreU8(uint8_t* at, uint8_t v) {
    at[0] = v;
}
inline void StoreU16(uint8_t* at, uint16_t v) {
    at[0] = static_cast<uint8_t>(v);
    at[1] = static_cast<uint8_t>(v >> 8);
}
inline void StoreU32(uint8_t* at, uint32_t v) {
    if constexpr (std::endian::native == std::endian::big) {
        v = __builtin_bswap32(v);
    }
    std::memcpy(at, &v, 4);
}
inline void StoreU64(uint8_t* at, uint64_t v) {
    if constexpr (std::endian::native == std::endian::big) {
        v = __builtin_bswap64(v);
    }
    std::memcpy(at, &v, 8);
}
inline void StoreF32(uint8_t* at, float v) {
    StoreU32(at, std::bit_cast<uint32_t>(v));
}

// Length of the longest prefix of text[0..length) that is at most limit bytes and does not end inside a
// UTF-8 sequence. Malformed input is cut at the limit after at most three steps back.
size_t Utf8PrefixLength(const char* text, size_t length, size_t limit);

// Length of text[0..length) without a last UTF-8 sequence that the length cuts short.
size_t Utf8WholeLength(const char* text, size_t length);

// Copies a text into a zero-filled field of width bytes: its bytes, then zeros to the end. A text as long as
// the field fills it without a terminator. A longer text is cut to the width at a character boundary; a
// zero-terminated one is read no further than the width (its buffer may be exactly that wide). A null text
// leaves a zero field.
void CopyText(uint8_t* field, size_t width, const char* text, size_t length);
void CopyText(uint8_t* field, size_t width, const char* text);

// Copies a fixed-width buffer (a key, a 16-byte value) into a field of the same width, byte for byte: bytes
// after its first zero are not read, a full buffer fills the field without a terminator.
void CopyFixed(uint8_t* field, size_t width, const char* buffer);

// The same for fields that always keep a terminator (name records, chat lines, report texts): at most
// width - 1 bytes.
void CopyTerminatedText(uint8_t* field, size_t width, const char* text);

// Reads a zero-filled text field: up to its first zero and never more than width - 1 bytes, so a field
// that arrives without a terminator reads as width - 1 characters.
inline std::string_view ReadText(const uint8_t* field, size_t width) {
    if (width == 0) {
        return {};
    }
    const char* text = reinterpret_cast<const char*>(field);
    const void* end = std::memchr(text, 0, width - 1);
    size_t n = end ? static_cast<size_t>(static_cast<const char*>(end) - text) : width - 1;
    return {text, n};
}

} // namespace GPWire
