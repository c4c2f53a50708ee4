/*
 * Reads which messenger friend was removed, by key text and signed kind, and the 32-bit result.
 */
#pragma once

#include <string_view>

#include "Game/protocol/core/GPLoginPacket.h"

// Messenger friend removed.
class GPPacket28 : public GPLoginPacket<28> {
public:
    std::string_view GetFriendKey() const { return ReadText("FriendKey"); }
    int32_t GetFriendKind() const { return ReadI8("FriendKind"); }
    uint32_t GetResult() const { return ReadU32("Result"); }
};
