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

    // The player declined the recommended update: the login goes on without it.
    void OnUpdateRecommendCancel();
    // The platform's user data (1) or friend data (2) failed: the server-request popup opens.
    void OnPlatformDataFailed(int kind);

    // Set while the title waits for the server-request popup's answer.
    uint8_t serverRequestWait = 0;
    // The title's login step.
    int32_t state = 0;
};

} // namespace Game
