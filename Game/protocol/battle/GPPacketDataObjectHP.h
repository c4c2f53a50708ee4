#pragma once

#include <cstdint>

#include "Game/protocol/core/GPRecordBytes.h"

// Entry of answer 800: the HP of one hero or unit (10 bytes).
class GPPacketDataObjectHP : public GPRecordBytes<10> {
public:
    static constexpr const char* kRecordName = "GPPacketDataObjectHP";

    uint32_t GetObjectKind() const { return U8(0); }
    uint32_t GetObjectUID() const { return U32(1); }
    uint32_t GetByte5() const { return U8(5); }
    uint32_t GetHP() const { return U32(6); }
};
