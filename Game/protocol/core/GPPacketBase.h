#pragma once

#include <cstdint>

#include "Game/protocol/core/GPWire.h"

// The 6-byte header every game packet starts with: size u16 at 0 (header included), packet id u16 at 2 and
// the sequence u16 at 4, which the send path stamps just before sending. The header holds no members of its
// own: a packet record keeps all of its bytes in one array that starts at the record's address, so the
// record's bytes are exactly its wire bytes.
class GPPacketBase {
public:
    static constexpr int kHeaderSize = 6;
    static constexpr int kMaxPacketSize = 8192;

    uint16_t GetSize() const { return GPWire::LoadU16(GetBytes()); }
    uint16_t GetPacketID() const { return GPWire::LoadU16(GetBytes() + 2); }
    uint16_t GetSequence() const { return GPWire::LoadU16(GetBytes() + 4); }
    void SetSequence(uint16_t sequence) { GPWire::StoreU16(GetBytes() + 4, sequence); }

    const uint8_t* GetBytes() const { return reinterpret_cast<const uint8_t*>(this); }
    uint8_t* GetBytes() { return reinterpret_cast<uint8_t*>(this); }

protected:
    GPPacketBase() = default;
    ~GPPacketBase() = default;
    GPPacketBase(const GPPacketBase&) = default;
    GPPacketBase& operator=(const GPPacketBase&) = default;
};
