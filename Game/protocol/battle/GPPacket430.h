#pragma once

#include "Game/protocol/core/GPBattlePacket.h"

// Hero focus (local): the hero that gained a level.
class GPPacket430 : public GPBattlePacket<430> {
public:
    void Set(uint64_t heroUID) { WriteU64("HeroUID", heroUID); }
    uint64_t GetHeroUID() const { return ReadU64("HeroUID"); }
};
