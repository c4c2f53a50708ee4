/*
 * Clears the per-login counters by running the entire per-login reset.
 */
#include "Game/social/Friend.h"

namespace Game {

void Friend::ClearCounters() {
    ClearForNewSession();
}

} // namespace Game
