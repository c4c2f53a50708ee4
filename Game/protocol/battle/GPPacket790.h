#pragma once

#include "Game/protocol/core/GPBattlePacket.h"

// All heroes defeated (local battle).
class GPPacket790 : public GPBattlePacket<790> {
public:
    void Set(uint32_t value) { WriteU32("Value", value); }
    uint32_t GetValue() const { return ReadU32("Value"); }
};
