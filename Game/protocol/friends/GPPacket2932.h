/*
 * Reads the key text and kind of the removed friend, with one further value.
 */
#pragma once

#include <cstdint>
#include <string_view>

#include "Game/protocol/core/GPFriendsPacket.h"

// Friend removed after a friend request answer.
class GPPacket2932 : public GPFriendsPacket<2932> {
public:
    uint32_t GetValue() const { return ReadU32("Value"); }
    std::string_view GetFriendKey() const { return ReadText("FriendKey"); }
    // Sign-extended from one byte, giving -128 to 127.
    int32_t GetKind() const { return ReadI8("Kind"); }
};
