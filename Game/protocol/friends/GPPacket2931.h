#pragma once

#include <cstdint>
#include <string_view>

#include "Game/protocol/core/GPFriendsPacket.h"

// Friend request answered: the friend record to update.
class GPPacket2931 : public GPFriendsPacket<2931> {
public:
    uint32_t GetAnswerKind() const { return ReadU8("AnswerKind"); }
    std::string_view GetFriendKey() const { return ReadText("FriendKey"); }
    int32_t GetKind() const { return ReadI8("Kind"); }
};
