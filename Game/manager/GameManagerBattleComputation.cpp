// What the battle computation asks of the game manager: the skill-check tooltip and the leader's stat.
#include "Game/manager/GameManager.h"

namespace Game {

void GameManager::ShowSkillCheckTooltip(int reason, const GPMDBSkillTemplate* /*skill*/) {
    // The battlefield keeps one tooltip; its text is chosen by the reason.
    ShowBattlefieldSkillTooltip(reason);
}

int32_t GameManager::CalcItemStatByLevel(uint32_t /*templateID*/, int /*level*/) const {
    // No leader table is loaded yet: no hero gives a leader bonus.
    return 0;
}

} // namespace Game
