#pragma once

#include "Game/protocol/core/GPBattlePacket.h"

// Ruby-paid tower request accepted: the ruby amount.
class GPPacket306 : public GPBattlePacket<306> {
public:
    uint32_t GetRuby() const { return ReadU32("Ruby"); }
};
