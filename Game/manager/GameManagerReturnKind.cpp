/*
 * Stores the return kind as given, with no range check.
 */
#include "Game/manager/GameManager.h"

namespace Game {

void GameManager::SetReturnKind(int kind) {
    returnKind = kind;
}

} // namespace Game
