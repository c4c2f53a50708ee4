#include "Game/screens/TowerBoast.h"

#include "Game/manager/GameManager.h"

namespace Game {

// The boast layout comes with the tower screens; until then the pending boast is only used up.
void TowerBoast::ShowPopup() {
    GameManager::GetInstance().SetTowerBoastPending(0);
}

} // namespace Game
