#pragma once

#include "Game/protocol/core/GPBattlePacket.h"

// Hero request with one value given by the caller.
class GPPacket810 : public GPBattlePacket<810> {
public:
    void Set(uint64_t value) { WriteU64("Value", value); }
    uint64_t GetValue() const { return ReadU64("Value"); }
};
