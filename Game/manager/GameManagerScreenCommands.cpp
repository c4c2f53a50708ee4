/*
 * Keeps the back-button block as a 0 or 1 flag and the mail sort mode as given.
 */
#include "Game/manager/GameManager.h"

namespace Game {

bool GameManager::IsBackButtonBlocked() const {
    return m_backButtonBlocked != 0;
}

void GameManager::SetBackButtonBlocked(bool blocked) {
    m_backButtonBlocked = blocked ? 1 : 0;
}

void GameManager::SetMailSortMode(int mode) {
    m_mailSortMode = mode;
}

} // namespace Game
