#pragma once

#include "Game/plays/BaseGamePlay.h"

namespace Game {

// Play type 15: the effect editor (effect-editor mode only).
class EffectEditerPlay : public BaseGamePlay {
public:
    static constexpr PlayType kType = 15;

    EffectEditerPlay() : BaseGamePlay(kType) {}

    const char* GetTypeName() const override { return "EffectEditerPlay"; }
};

} // namespace Game
