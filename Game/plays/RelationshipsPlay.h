#pragma once

#include "Game/plays/BaseGamePlay.h"

namespace Game {

// Play type 5: the relationships scene of the encyclopedia.
class RelationshipsPlay : public BaseGamePlay {
public:
    static constexpr PlayType kType = 5;

    RelationshipsPlay() : BaseGamePlay(kType) {}

    const char* GetTypeName() const override { return "RelationshipsPlay"; }
};

} // namespace Game
