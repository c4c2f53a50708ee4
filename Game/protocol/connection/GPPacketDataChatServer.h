/*
 * Decodes a packed 108-byte server entry: a u32 at 0, 100 bytes of address text at 4 and the port
 * at 104.
 */
#pragma once

#include <cstdint>
#include <string_view>

#include "Game/protocol/core/GPRecordBytes.h"

// Chat server entry of answer 120 (108 bytes).
class GPPacketDataChatServer : public GPRecordBytes<108> {
public:
    static constexpr const char* kRecordName = "GPPacketDataChatServer";

    uint32_t GetValue() const { return U32(0); }
    std::string_view GetAddress() const { return Text(4, 100); }
    uint32_t GetPort() const { return U32(104); }
};
