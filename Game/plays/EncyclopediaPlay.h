#pragma once

#include "Game/plays/BaseGamePlay.h"

namespace Game {

// Play type 6: the encyclopedia.
class EncyclopediaPlay : public BaseGamePlay {
public:
    static constexpr PlayType kType = 6;

    EncyclopediaPlay() : BaseGamePlay(kType) {}

    const char* GetTypeName() const override { return "EncyclopediaPlay"; }
};

} // namespace Game
