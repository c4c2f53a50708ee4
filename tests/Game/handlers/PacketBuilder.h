#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// A received packet built byte by byte at the offsets of its layout; the header's size follows the bytes.
class PacketBuilder {
public:
    PacketBuilder(uint16_t id, size_t size) : m_bytes(size < 6 ? 6 : size, 0) {
        U16(0, static_cast<uint16_t>(m_bytes.size()));
        U16(2, id);
    }
    PacketBuilder& U8(size_t at, uint8_t v) { return Put(at, &v, 1); }
    PacketBuilder& U16(size_t at, uint16_t v) {
        const uint8_t b[2] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)};
        return Put(at, b, 2);
    }
    PacketBuilder& U32(size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            U8(at + i, static_cast<uint8_t>(v >> (8 * i)));
        }
        return *this;
    }
    PacketBuilder& U64(size_t at, uint64_t v) {
        for (int i = 0; i < 8; ++i) {
            U8(at + i, static_cast<uint8_t>(v >> (8 * i)));
        }
        return *this;
    }
    PacketBuilder& Text(size_t at, const std::string& text) { return Put(at, text.data(), text.size()); }
    // A local date-time {year, month, day, hour, minute, second} as six i16, then 4 zero bytes.
    PacketBuilder& Date(size_t at, int year, int month, int day) {
        return U16(at, static_cast<uint16_t>(year))
            .U16(at + 2, static_cast<uint16_t>(month))
            .U16(at + 4, static_cast<uint16_t>(day));
    }
    const std::vector<uint8_t>& Bytes() const { return m_bytes; }
    const uint8_t* Data() const { return m_bytes.data(); }
    size_t Size() const { return m_bytes.size(); }

private:
    PacketBuilder& Put(size_t at, const void* data, size_t n) {
        if (at + n <= m_bytes.size()) {
            std::memcpy(m_bytes.data() + at, data, n);
        }
        return *this;
    }
    std::vector<uint8_t> m_bytes;
};
