#pragma once

#include "Game/protocol/core/GPBattlePacket.h"

// Stage reward request: two values given by the caller.
class GPPacket302 : public GPBattlePacket<302> {
public:
    void Set(uint32_t value1, uint32_t value2) {
        WriteU32("Value1", value1);
        WriteU32("Value2", value2);
    }
    uint32_t GetValue1() const { return ReadU32("Value1"); }
    uint32_t GetValue2() const { return ReadU32("Value2"); }
};
