#pragma once

#include <cstdint>
#include <algorithm>
#include <initializer_list>
#include <memory>
#include <vector>

// Helpers for golden packets written by hand: a zero buffer of a packet's length with bytes poked at
// literal offsets, and a copy that starts at an odd address.
namespace PacketBytes {

inline std::vector<uint8_t> Header(uint16_t size, uint16_t id) {
    std::vector<uint8_t> bytes(size, 0);
    bytes[0] = static_cast<uint8_t>(size);
    bytes[1] = static_cast<uint8_t>(size >> 8);
    bytes[2] = static_cast<uint8_t>(id);
    bytes[3] = static_cast<uint8_t>(id >> 8);
    return bytes;
}

inline void Poke(std::vector<uint8_t>& bytes, size_t at, std::initializer_list<uint8_t> values) {
    for (uint8_t v : values) {
        bytes.at(at++) = v;
    }
}

inline void PokeText(std::vector<uint8_t>& bytes, size_t at, const char* text) {
    while (*text) {
        bytes.at(at++) = static_cast<uint8_t>(*text++);
    }
}

// The bytes again, one byte into an allocation that ends exactly where they end: every field sits at an
// address of the other parity, and AddressSanitizer catches any read past the last byte.
class OddCopy {
public:
    explicit OddCopy(const std::vector<uint8_t>& bytes)
        : m_storage(new uint8_t[bytes.size() + 1]), m_size(bytes.size()) {
        m_storage[0] = 0xEE;
        std::copy(bytes.begin(), bytes.end(), m_storage.get() + 1);
    }
    const uint8_t* Data() const { return m_storage.get() + 1; }
    uint8_t* Data() { return m_storage.get() + 1; }
    size_t Size() const { return m_size; }

private:
    std::unique_ptr<uint8_t[]> m_storage;
    size_t m_size;
};

} // namespace PacketBytes
