// Automatic fame sending. The run walks the game-friends list (friend screen tab 3), which holds its mode;
// without that list open there is nothing to ask about or send.
#include "Game/manager/GameManager.h"
#include "Game/social/Friend.h"
#include "Game/ui/triggers/ActionUI.h"

namespace Game {

void Friend::CheckFameAutoSend() {}

void Friend::StepFameAutoSend() {}

void Friend::EndFameAutoSend() {
    // The step timer of a run goes with it.
    if (const Engine::PointerTo<UINode> timer =
            GameManager::GetInstance().FindUINode("friend_auto_time_check")) {
        Action::CloseUIFile(timer);
    }
}

} // namespace Game
