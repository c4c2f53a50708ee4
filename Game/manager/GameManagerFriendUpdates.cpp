/*
 * Hands out the manager's friend list by reference, so callers edit m_ondriFriends itself.
 */
#include "Game/manager/GameManager.h"

namespace Game {

Engine::ArrayOf<OndriUserData>& GameManager::GetInvitableFriendsForUpdate() {
    return m_ondriFriends;
}

} // namespace Game
