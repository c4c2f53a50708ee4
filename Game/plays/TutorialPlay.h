#pragma once

#include "Game/plays/BaseBattlePlay.h"

namespace Game {

// Play type 10: the tutorial battle.
class TutorialPlay : public BaseBattlePlay {
public:
    static constexpr PlayType kType = 10;

    TutorialPlay() : BaseBattlePlay(kType) {}

    const char* GetTypeName() const override { return "TutorialPlay"; }
};

} // namespace Game
