#pragma once

#include <cstdint>
#include <string_view>

#include "Game/protocol/core/GPFriendsPacket.h"

// Friend gift answer: the friend record and the option flags.
class GPPacket2961 : public GPFriendsPacket<2961> {
public:
    uint32_t GetValue1() const { return ReadU8("Value1"); }
    std::string_view GetFriendKey() const { return ReadText("FriendKey"); }
    int32_t GetKind() const { return ReadI8("Kind"); }
    uint32_t GetValue2() const { return ReadU32("Value2"); }
    int32_t GetOptionFlags() const { return ReadI8("OptionFlags"); }
};
