#pragma once

#include "Game/plays/BaseBattlePlay.h"

namespace Game {

// Play type 16: the day-of-week dungeon battle.
class WeekDungeonPlay : public BaseBattlePlay {
public:
    static constexpr PlayType kType = 16;

    WeekDungeonPlay() : BaseBattlePlay(kType) {}

    const char* GetTypeName() const override { return "WeekDungeonPlay"; }
};

} // namespace Game
