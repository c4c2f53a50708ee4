/*
 * Reads back the name as text, where the request carries a whole name record.
 */
#pragma once

#include <string_view>

#include "Game/protocol/core/GPGuildPacket.h"

// Answer to 1332: the name.
class GPPacket1333 : public GPGuildPacket<1333> {
public:
    std::string_view GetName() const { return ReadText("Name"); }
};
