#include "Game/manager/GameManager.h"
#include "Game/manager/NativeBridge.h"
#include "Game/ui/triggers/ActionSound.h"
#include "Game/ui/triggers/ActionUI.h"
#include "platform/audio/AudioEngine.h"

namespace Game {

void GameManager::ShowLoginWaitScreen() {
    Action::StopAllSounds();
    Action::StopBGM();
    Platform::AudioEngine::GetInstance().StopAllEffects();
    // The wait may be long and nothing moves on it: the device may dim again.
    SetAutoSleep(true);
    Action::OpenUIFileById(kPatchScreenUIId, true);
    HidePatchNodes();
}

std::string GameManager::FetchLoginToken() const {
    return std::string();
}

} // namespace Game
