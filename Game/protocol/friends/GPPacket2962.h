#pragma once

#include <cstdint>
#include <string_view>

#include "Game/protocol/core/GPFriendsPacket.h"

// Friend gift failed: the friend record is removed.
class GPPacket2962 : public GPFriendsPacket<2962> {
public:
    uint32_t GetCode() const { return ReadU32("Code"); }
    std::string_view GetFriendKey() const { return ReadText("FriendKey"); }
    int32_t GetKind() const { return ReadI8("Kind"); }
};
