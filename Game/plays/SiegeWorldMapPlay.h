#pragma once

#include "Game/plays/BaseGamePlay.h"

namespace Game {

// Play type 4: the siege world map.
class SiegeWorldMapPlay : public BaseGamePlay {
public:
    static constexpr PlayType kType = 4;

    SiegeWorldMapPlay() : BaseGamePlay(kType) {}

    const char* GetTypeName() const override { return "SiegeWorldMapPlay"; }
};

} // namespace Game
