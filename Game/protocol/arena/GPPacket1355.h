#pragma once

#include "Game/protocol/core/GPGuildPacket.h"

// Arena refused outside its fixed time.
class GPPacket1355 : public GPGuildPacket<1355> {
public:
    uint32_t GetCode() const { return ReadU32("Code"); }
};
