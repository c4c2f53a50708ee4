#pragma once

#include "Game/protocol/core/GPGuildPacket.h"

// Siege request with one value from the action command.
class GPPacket1369 : public GPGuildPacket<1369> {
public:
    void Set(uint32_t value) { WriteU32("Value", value); }
    uint32_t GetValue() const { return ReadU32("Value"); }
};
