#pragma once

#include <span>

#include "Game/protocol/core/GPLoginPacket.h"

// Auth-login refusal: a code and two 64-bit values used by the refusal handling.
class GPPacket22 : public GPLoginPacket<22> {
public:
    uint32_t GetCode() const { return ReadU32("Code"); }
    uint64_t GetRestrictionValue1() const { return ReadU64("RestrictionValue1"); }
    uint64_t GetRestrictionValue2() const { return ReadU64("RestrictionValue2"); }
    // The same 16 bytes as one date-time, raw.
    std::span<const uint8_t, 16> GetRestrictionBytes() const {
        return std::span<const uint8_t, 16>(At(Scalar<GPFieldType::U64>("RestrictionValue1").offset), 16);
    }
};
