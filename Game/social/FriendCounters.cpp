#include "Game/social/Friend.h"

namespace Game {

void Friend::ClearCounters() {
    Reset();
    helpCount = 0;
}

} // namespace Game
