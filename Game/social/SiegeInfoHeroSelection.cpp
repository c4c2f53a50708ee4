// The siege hero list's selection, kept with the siege state while the list has no view of its own.
#include "Game/manager/GameManager.h"
#include "Game/social/SiegeInfo.h"

namespace Game {

void SiegeInfo::ToggleSiegeHeroSelection(int index) {
    if (!GameManager::GetInstance().FindUINode("guild_scroll_siege_hero")) {
        return;
    }
    siegeHeroSelection = siegeHeroSelection == index ? -1 : index;
}

} // namespace Game
