#pragma once

#include "Game/protocol/core/GPBattlePacket.h"

// Battle won or lost, second kind (local battle): result 1 = won.
class GPPacket770 : public GPBattlePacket<770> {
public:
    void Set(uint32_t result, uint8_t value) {
        WriteU32("Result", result);
        WriteU8("Value", value);
    }
    uint32_t GetResult() const { return ReadU32("Result"); }
    uint32_t GetValue() const { return ReadU8("Value"); }
};
