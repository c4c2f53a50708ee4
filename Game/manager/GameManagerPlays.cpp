/*
 * Puts the battle, popup, platform login and server mode state back to zero, with
 * ClearBattleFields run before the rest.
 */
#include "Game/manager/GameManager.h"

namespace Game {

void GameManager::ResetPlayFields() {
    ClearBattleFields();
    m_battleFinished = 0;
    m_pendingPopupsShown = 0;
    m_blockingErrorShown = 0;
    m_triggerLayoutOpen = 0;
    m_alternateServerMode = 0;
    m_platformLoginAnswered = 0;
    m_platformLoginSucceeded = 0;
    m_moorloNotInstalled = 0;
    battleResultState = 0;
}

} // namespace Game
