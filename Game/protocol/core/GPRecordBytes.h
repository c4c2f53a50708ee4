#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "Game/protocol/core/GPWire.h"

// Storage and byte accessors shared by the packed records that packets carry. A record is exactly its N
// bytes (no padding, alignment 1), so a record inside a packet can be read in place and a record built by
// the client can be copied into a packet whole.
template <size_t N> class GPRecordBytes {
public:
    static constexpr size_t kSize = N;

    const uint8_t* GetBytes() const { return m_bytes; }
    uint8_t* GetBytes() { return m_bytes; }
    void Reset() { std::memset(m_bytes, 0, N); }

protected:
    GPRecordBytes() { std::memset(m_bytes, 0, N); }

    uint32_t U8(size_t at) const { return m_bytes[at]; }
    int32_t I8(size_t at) const { return GPWire::LoadI8(m_bytes + at); }
    uint32_t U16(size_t at) const { return GPWire::LoadU16(m_bytes + at); }
    int32_t I16(size_t at) const { return GPWire::LoadI16(m_bytes + at); }
    uint32_t U32(size_t at) const { return GPWire::LoadU32(m_bytes + at); }
    int32_t I32(size_t at) const { return GPWire::LoadI32(m_bytes + at); }
    uint64_t U64(size_t at) const { return GPWire::LoadU64(m_bytes + at); }
    float F32(size_t at) const { return GPWire::LoadF32(m_bytes + at); }
    std::string_view Text(size_t at, size_t width) const { return GPWire::ReadText(m_bytes + at, width); }

    void PutU8(size_t at, uint32_t v) { m_bytes[at] = static_cast<uint8_t>(v); }
    void PutU16(size_t at, uint32_t v) { GPWire::StoreU16(m_bytes + at, static_cast<uint16_t>(v)); }
    void PutU32(size_t at, uint32_t v) { GPWire::StoreU32(m_bytes + at, v); }
    void PutU64(size_t at, uint64_t v) { GPWire::StoreU64(m_bytes + at, v); }
    void PutF32(size_t at, float v) { GPWire::StoreF32(m_bytes + at, v); }
    // Texts inside records (names, report texts) keep a terminator.
    void PutText(size_t at, size_t width, const char* text) {
        GPWire::CopyTerminatedText(m_bytes + at, width, text);
    }
    void PutBytes(size_t at, const void* source, size_t n) { std::memcpy(m_bytes + at, source, n); }

private:
    uint8_t m_bytes[N];
};
