#pragma once

#include <span>

#include "Game/protocol/core/GPGuildPacket.h"

// Guild settings answer: change kind, join option, value, text code and the siege level data after it.
class GPPacket1321 : public GPGuildPacket<1321> {
public:
    int32_t GetKind() const { return ReadI8("Kind"); }
    int32_t GetJoinOption() const { return ReadI8("JoinOption"); }
    uint32_t GetValue() const { return ReadU32("Value"); }
    std::span<const uint8_t> GetTextCode() const { return AreaOf("TextCode"); }
    // The bytes after the fixed fields (the siege levels of a kind-7 change), as many as arrived.
    std::span<const uint8_t> GetRecords() const { return RestOf("Records"); }
};
