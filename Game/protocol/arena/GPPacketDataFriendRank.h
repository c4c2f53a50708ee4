/*
 * Read-only layout: text in bytes 0..63, a signed kind byte at 64, then two unaligned u32 values
 * at 65 and 69, ending exactly at 73.
 */
#pragma once

#include <cstdint>
#include <string_view>

#include "Game/protocol/core/GPRecordBytes.h"

// Friend ranking entry of answer 1342 (73 bytes).
class GPPacketDataFriendRank : public GPRecordBytes<73> {
public:
    static constexpr const char* kRecordName = "GPPacketDataFriendRank";

    std::string_view GetFriendKey() const { return Text(0, 64); }
    int32_t GetKind() const { return I8(64); }
    uint32_t GetValue() const { return U32(65); }
    uint32_t GetSecondValue() const { return U32(69); }
};
