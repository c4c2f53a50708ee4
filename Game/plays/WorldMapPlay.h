#pragma once

#include "Game/plays/BaseGamePlay.h"

namespace Game {

// Play type 3: the world map.
class WorldMapPlay : public BaseGamePlay {
public:
    static constexpr PlayType kType = 3;

    WorldMapPlay() : BaseGamePlay(kType) {}

    const char* GetTypeName() const override { return "WorldMapPlay"; }
};

} // namespace Game
