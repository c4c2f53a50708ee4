#include "Game/ui/triggers/ActionGame.h"

#include "Game/manager/GameManager.h"
#include "Game/manager/NativeBridge.h"
#include "Game/manager/SystemMessage.h"
#include "Game/session/ClientStateHelpers.h"
#include "Game/ui/triggers/ActionSound.h"
#include "Game/ui/triggers/UIHandler.h"
#include "engine/ui/UINode.h"

namespace Game::Action {

void PauseGame() {
    SetBattleSyncPaused(true);
}

void ExitGame() {
    QuitApplication();
}

void GoBackToLogin() {
    StopBGM();
    GameManager& manager = GameManager::GetInstance();
    // While a login from the title runs, the login messages take the player back; otherwise the shell
    // first ends the platform session.
    const UIHandler* handler = manager.GetUIHandler().Get();
    if (manager.HasPlatformUserID() && (handler == nullptr || handler->loginBusy == 0)) {
        NativeLogout();
        return;
    }
    manager.SetGuestSignInActive(false);
    SystemMessage back;
    back.key = "GoBackToOndriLogin";
    manager.OnSystemMessage(&back);
    SystemMessage needsLogin;
    needsLogin.key = "OndriNeedsLogin";
    manager.OnSystemMessage(&needsLogin);
}

} // namespace Game::Action
