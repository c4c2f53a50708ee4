#pragma once

#include "Game/protocol/core/GPGuildPacket.h"

// Siege request with one byte from the action command.
class GPPacket1363 : public GPGuildPacket<1363> {
public:
    void Set(uint8_t value) { WriteU8("Value", value); }
    uint32_t GetValue() const { return ReadU8("Value"); }
};
