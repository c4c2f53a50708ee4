#pragma once

#include "Game/plays/BaseGamePlay.h"

namespace Game {

// Play type 2: the a friend's village visit.
class FriendPlay : public BaseGamePlay {
public:
    static constexpr PlayType kType = 2;

    FriendPlay() : BaseGamePlay(kType) {}

    const char* GetTypeName() const override { return "FriendPlay"; }
};

} // namespace Game
