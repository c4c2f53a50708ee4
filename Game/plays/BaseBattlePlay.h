#pragma once

#include "Game/plays/BaseGamePlay.h"

namespace Game {

// The base of the battle plays (stage, tower, siege, tutorial battle, arena, skill preview, week dungeon,
// raid).
class BaseBattlePlay : public BaseGamePlay {
public:
    explicit BaseBattlePlay(PlayType type) : BaseGamePlay(type) {}

    const char* GetTypeName() const override { return "BaseBattlePlay"; }

    // The camera x the battle starts at.
    virtual void SetCameraX(float x) { cameraX = x; }

    // The scene map number of the stage's template, stored by the enter operations before loading.
    int32_t battleMapNumber = 1;
    float cameraX = 0;
};

} // namespace Game
