#pragma once

#include "Game/plays/BaseBattlePlay.h"

namespace Game {

// Play type 7: the story stage battle.
class BattlefieldPlay : public BaseBattlePlay {
public:
    static constexpr PlayType kType = 7;

    BattlefieldPlay() : BaseBattlePlay(kType) {}

    const char* GetTypeName() const override { return "BattlefieldPlay"; }
};

} // namespace Game
