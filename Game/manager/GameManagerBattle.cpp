/*
 * Reports an event to the tutorial and, only if it is accepted, tells whether the stage is at the
 * given wave; without a stage the answer is false.
 */
#include "Game/manager/GameManager.h"

#include "Game/data/records/GCGame.h"
#include "Game/session/GCClientManager.h"

namespace Game {

bool GameManager::IsTutorialEventAtWave(int eventID, uint32_t wave) {
    if (!m_tutorial.OnGameEvent(eventID)) {
        return false;
    }
    const GCGame* game = GCClientManager::GetInstance().GetStageState();
    return game != nullptr && game->GetWaveIndex() == wave;
}

} // namespace Game
