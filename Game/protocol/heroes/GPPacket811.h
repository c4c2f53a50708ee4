#pragma once

#include "Game/protocol/core/GPBattlePacket.h"

// Answer to 810: the hero of the user to update.
class GPPacket811 : public GPBattlePacket<811> {
public:
    uint64_t GetHeroUID() const { return ReadU64("HeroUID"); }
};
