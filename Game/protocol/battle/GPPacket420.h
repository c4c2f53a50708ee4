#pragma once

#include "Game/protocol/core/GPBattlePacket.h"

// Battle speed switch (local): 1 normal, 2 double, any other value four times.
class GPPacket420 : public GPBattlePacket<420> {
public:
    void Set(uint8_t battleSpeed) { WriteU8("BattleSpeed", battleSpeed); }
    uint32_t GetBattleSpeed() const { return ReadU8("BattleSpeed"); }
};
