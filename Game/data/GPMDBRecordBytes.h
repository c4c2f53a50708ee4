#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

// The bytes of one fixed-size master-data record as the file holds them (little-endian), with bounded
// field readers: a text field ends at its first zero byte or at the end of its field, whichever comes
// first, so a record without terminator never reads into the next field.
template <std::size_t N> class GPMDBRecordBytes {
public:
    static constexpr std::size_t kSize = N;

    GPMDBRecordBytes() { std::memset(m_bytes, 0, N); }

    // False (and nothing copied) when fewer than kSize bytes are given.
    bool Assign(const void* data, std::size_t size) {
        if (data == nullptr || size < N) {
            return false;
        }
        std::memcpy(m_bytes, data, N);
        return true;
    }

    const uint8_t* Bytes() const { return m_bytes; }
    uint8_t* Bytes() { return m_bytes; }

protected:
    uint32_t ReadU32(std::size_t offset) const {
        uint32_t value = 0;
        if (offset + 4 <= N) {
            value = static_cast<uint32_t>(m_bytes[offset]) | static_cast<uint32_t>(m_bytes[offset + 1]) << 8 |
                    static_cast<uint32_t>(m_bytes[offset + 2]) << 16 |
                    static_cast<uint32_t>(m_bytes[offset + 3]) << 24;
        }
        return value;
    }

    std::string ReadText(std::size_t offset, std::size_t length) const {
        if (offset >= N) {
            return std::string();
        }
        if (length > N - offset) {
            length = N - offset;
        }
        const char* text = reinterpret_cast<const char*>(m_bytes + offset);
        return std::string(text, strnlen(text, length));
    }

    void WriteU32(std::size_t offset, uint32_t value) {
        if (offset + 4 <= N) {
            for (int i = 0; i < 4; ++i) {
                m_bytes[offset + i] = static_cast<uint8_t>(value >> (8 * i));
            }
        }
    }

    // Copies at most length - 1 bytes and zero-fills the rest of the field.
    void WriteText(std::size_t offset, std::size_t length, const std::string& text) {
        if (offset >= N || length == 0) {
            return;
        }
        if (length > N - offset) {
            length = N - offset;
        }
        std::memset(m_bytes + offset, 0, length);
        std::memcpy(m_bytes + offset, text.data(), text.size() < length ? text.size() : length - 1);
    }

private:
    uint8_t m_bytes[N];
};
