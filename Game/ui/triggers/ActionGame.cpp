#include "Game/ui/triggers/ActionGame.h"

#include "Game/session/GCClientManager.h"
#include "platform/log/Log.h"

namespace Game::Action {

void PauseGame() {
    GCClientManager::GetInstance().SetBattleSyncPaused(true);
}

void GoBackToLogin() {
    Platform::Log(Platform::LogLevel::Info, "Action", "back to the login");
}

} // namespace Game::Action
