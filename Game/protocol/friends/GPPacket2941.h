/*
 * Reads the deleted friend's key text and its kind, a signed byte widened to int32_t.
 */
#pragma once

#include <cstdint>
#include <string_view>

#include "Game/protocol/core/GPFriendsPacket.h"

// Friend deleted.
class GPPacket2941 : public GPFriendsPacket<2941> {
public:
    std::string_view GetFriendKey() const { return ReadText("FriendKey"); }
    int32_t GetKind() const { return ReadI8("Kind"); }
};
