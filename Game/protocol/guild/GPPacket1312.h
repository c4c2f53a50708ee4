#pragma once

#include <string_view>

#include "Game/protocol/core/GPGuildPacket.h"

// Answer to 1311: member name and accepted flag.
class GPPacket1312 : public GPGuildPacket<1312> {
public:
    std::string_view GetMemberName() const { return ReadText("MemberName"); }
    int32_t GetAccepted() const { return ReadI8("Accepted"); }
};
