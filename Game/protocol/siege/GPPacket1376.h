#pragma once

#include "Game/protocol/core/GPGuildPacket.h"

// Siege battle report answer.
class GPPacket1376 : public GPGuildPacket<1376> {
public:
    uint32_t GetValue() const { return ReadU32("Value"); }
};
