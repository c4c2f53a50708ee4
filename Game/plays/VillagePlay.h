#pragma once

#include <cstdint>

#include "Game/plays/BaseGamePlay.h"

namespace Game {

// Play type 1: the village hub.
class VillagePlay : public BaseGamePlay {
public:
    static constexpr PlayType kType = 1;

    VillagePlay() : BaseGamePlay(kType) {}

    const char* GetTypeName() const override { return "VillagePlay"; }

    // Marks the arena and siege answers read: open the arena screen (or its result) once the arena
    // information arrives; a siege main request is under way.
    uint8_t arenaOpenPending = 0;
    uint8_t arenaResultPending = 0;
    uint8_t siegeRequestPending = 0;
};

} // namespace Game
