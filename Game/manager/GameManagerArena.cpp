// The raid leave report of the arena and raid screens.
#include "Game/manager/GameManager.h"
#include "Game/session/GameNetClient.h"

namespace Game {

bool GameManager::SendRequest3416(uint32_t raidId, uint64_t accountId) {
    return GameNetClient::GetInstance().SendRequest3416(raidId, accountId);
}

} // namespace Game
