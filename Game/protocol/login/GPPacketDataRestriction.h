/*
 * Views a 17-byte record whose signed kind is byte 0 and whose time fills bytes 1..16. The time is
 * offered as a typed pointer and as a fixed span over the same bytes, so neither may outlive the
 * record.
 */
#pragma once

#include <cstdint>
#include <span>

#include "Game/protocol/core/GPDateTime.h"
#include "Game/protocol/core/GPRecordBytes.h"

// Entry of answer 130 (17 bytes): a restriction kind and its 16-byte date-time.
class GPPacketDataRestriction : public GPRecordBytes<17> {
public:
    static constexpr const char* kRecordName = "GPPacketDataRestriction";

    int32_t GetKind() const { return I8(0); }
    const GPDateTime* GetTime() const { return reinterpret_cast<const GPDateTime*>(GetBytes() + 1); }
    std::span<const uint8_t, 16> GetTimeBytes() const {
        return std::span<const uint8_t, 16>(GetBytes() + 1, 16);
    }
};
