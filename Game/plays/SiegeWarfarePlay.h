#pragma once

#include "Game/plays/BaseBattlePlay.h"

namespace Game {

// Play type 9: the guild siege battle.
class SiegeWarfarePlay : public BaseBattlePlay {
public:
    static constexpr PlayType kType = 9;

    SiegeWarfarePlay() : BaseBattlePlay(kType) {}

    const char* GetTypeName() const override { return "SiegeWarfarePlay"; }
};

} // namespace Game
