#pragma once

#include "Game/plays/BaseGamePlay.h"

namespace Game {

// Play type 1: the village hub.
class VillagePlay : public BaseGamePlay {
public:
    static constexpr PlayType kType = 1;

    VillagePlay() : BaseGamePlay(kType) {}

    const char* GetTypeName() const override { return "VillagePlay"; }
};

} // namespace Game
