#pragma once

#include <string_view>

#include "Game/protocol/core/GPGuildPacket.h"

// Answer to 1308: guild name and answer kind (1 = joined).
class GPPacket1309 : public GPGuildPacket<1309> {
public:
    std::string_view GetGuildName() const { return ReadText("GuildName"); }
    int32_t GetAnswerKind() const { return ReadI8("AnswerKind"); }
};
