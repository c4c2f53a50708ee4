#include "Game/manager/GameManager.h"

namespace Game {

bool GameManager::InitNetworkObjects() {
    m_networkObjectsReady = 1;
    return true;
}

void GameManager::ShutdownNetwork() {}

void GameManager::UpdateNetwork(double) {}

void GameManager::ProcessReceivedPackets() {}

void GameManager::UpdateChatConnection(uint32_t) {}

void GameManager::CheckRequestTimeout(uint32_t) {}

void GameManager::UpdateIdleConnection(float) {}

bool GameManager::CheckRefreshRetry(float) {
    return false;
}

} // namespace Game
