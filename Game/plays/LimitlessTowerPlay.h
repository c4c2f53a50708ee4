#pragma once

#include "Game/plays/BaseBattlePlay.h"

namespace Game {

// Play type 8: the limitless tower battle.
class LimitlessTowerPlay : public BaseBattlePlay {
public:
    static constexpr PlayType kType = 8;

    LimitlessTowerPlay() : BaseBattlePlay(kType) {}

    const char* GetTypeName() const override { return "LimitlessTowerPlay"; }
};

} // namespace Game
