#pragma once

#include "Game/plays/BaseGamePlay.h"

#include <cstdint>

namespace Game {

// The title play (type 12), current from start-up until the login. Until the title screen of its own
// arrives it shows no scene, so the game manager's own scene is the one on screen.
class MainPlay : public BaseGamePlay {
public:
    static constexpr PlayType kType = 12;

    MainPlay() : BaseGamePlay(kType) {}

    // Set while the title waits for the server-request popup's answer.
    uint8_t serverRequestWait = 0;
};

} // namespace Game
