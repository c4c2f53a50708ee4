#pragma once

#include <string_view>

#include "Game/protocol/core/GPGuildPacket.h"

// Answer to 1317: the member name.
class GPPacket1318 : public GPGuildPacket<1318> {
public:
    std::string_view GetMemberName() const { return ReadText("MemberName"); }
};
