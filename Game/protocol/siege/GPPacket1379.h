#pragma once

#include "Game/protocol/core/GPGuildPacket.h"

// Siege reward answer: the box level.
class GPPacket1379 : public GPGuildPacket<1379> {
public:
    int32_t GetBoxLevel() const { return ReadI8("BoxLevel"); }
};
