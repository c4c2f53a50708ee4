#pragma once

#include "Game/plays/BaseBattlePlay.h"

namespace Game {

// Play type 17: the raid battle.
class RaidPlay : public BaseBattlePlay {
public:
    static constexpr PlayType kType = 17;

    RaidPlay() : BaseBattlePlay(kType) {}

    const char* GetTypeName() const override { return "RaidPlay"; }
};

} // namespace Game
