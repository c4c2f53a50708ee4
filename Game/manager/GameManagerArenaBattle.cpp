// The arena battle: both sides built from the player's deck and the opponent's record, and its end.
#include "Game/data/records/GCGame.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/manager/GameManager.h"
#include "Game/plays/PlayFacade.h"
#include "Game/session/GCClientManager.h"
#include "Game/ui/triggers/ActionUI.h"

namespace Game {

namespace {

constexpr int kArenaBattlePlayMode = 6;

} // namespace

void GameManager::SetupArenaBattle(int playMode, uint32_t stageId, bool) {
    if (GCGame* state = GCClientManager::GetInstance().GetStageState()) {
        state->SetSpeedLocked(true);
    }
    Game::SetGameSpeed(1.0);
    if (playMode == kArenaBattlePlayMode) {
        EnterArenaPlay(static_cast<int>(stageId));
    }
    if (GCLocalUser* user = GCClientManager::GetInstance().GetUser()) {
        user->SetPlayMode(static_cast<uint8_t>(playMode));
    }
}

void GameManager::FinishArenaBattle(bool won) {
    (void)won;
    RefreshUIViewContents(false);
}

} // namespace Game
