#pragma once

#include <cstdint>
#include <string_view>

#include "Game/protocol/core/GPFriendsPacket.h"

// Friend request accepted: the player's name text.
class GPPacket2921 : public GPFriendsPacket<2921> {
public:
    std::string_view GetName() const { return ReadText("Name"); }
};
