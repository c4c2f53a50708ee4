#include "Game/manager/GameManager.h"

namespace Game {

Engine::ArrayOf<OndriUserData>& GameManager::GetInvitableFriendsForUpdate() {
    return m_ondriFriends;
}

Engine::ArrayOf<OndriUserData>& GameManager::GetPlatformFriendsForUpdate() {
    return m_quenmarFriends;
}

} // namespace Game
