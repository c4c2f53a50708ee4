#pragma once

#include <cstdint>
#include <string_view>

#include "Game/protocol/core/GPFriendsPacket.h"

// Friend delete failed: the friend record is removed.
class GPPacket2942 : public GPFriendsPacket<2942> {
public:
    uint32_t GetCode() const { return ReadU32("Code"); }
    std::string_view GetFriendKey() const { return ReadText("FriendKey"); }
    int32_t GetKind() const { return ReadI8("Kind"); }
};
