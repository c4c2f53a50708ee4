/*
 * Hands the messenger friend lookup straight to the game manager, keeping no copy here.
 */
#include "Game/manager/GameManager.h"
#include "Game/manager/OndriUserData.h"
#include "Game/social/Friend.h"

namespace Game {

OndriUserData* Friend::FindPlatformFriend(const char* userId) {
    return GameManager::GetInstance().FindPlatformFriend(userId);
}

} // namespace Game
