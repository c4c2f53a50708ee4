#pragma once

#include "Game/plays/BaseBattlePlay.h"

namespace Game {

// Play type 14: the skill preview against a dummy target.
class SkillPreviewPlay : public BaseBattlePlay {
public:
    static constexpr PlayType kType = 14;

    SkillPreviewPlay() : BaseBattlePlay(kType) {}

    const char* GetTypeName() const override { return "SkillPreviewPlay"; }
};

} // namespace Game
