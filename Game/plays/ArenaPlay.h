#pragma once

#include "Game/plays/BaseBattlePlay.h"

namespace Game {

// Play type 11: the arena battle.
class ArenaPlay : public BaseBattlePlay {
public:
    static constexpr PlayType kType = 11;

    ArenaPlay() : BaseBattlePlay(kType) {}

    const char* GetTypeName() const override { return "ArenaPlay"; }
};

} // namespace Game
