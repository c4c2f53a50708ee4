/*
 * Forgets the chosen enchant material by zeroing its stored uid.
 */
#include "Game/manager/GameManager.h"

namespace Game {

void GameManager::ClearEnchantMaterialUid() {
    m_enchantMaterialUid = 0;
}

} // namespace Game
