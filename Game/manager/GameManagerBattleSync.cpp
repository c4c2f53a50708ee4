// What the battle sync reads of the game manager: the siege countdown as a fraction.
#include <algorithm>

#include "Game/data/records/GCLocalUser.h"
#include "Game/manager/GameManager.h"
#include "Game/session/GCClientManager.h"

namespace Game {

float GameManager::GetTimerProgress(int timer) const {
    const GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (user == nullptr) {
        return 0.0f;
    }
    const double ratio = user->GetTimerRatio(timer, m_totalTime);
    // A NaN ratio (a broken timer) counts as run out.
    return ratio > 0.0 ? static_cast<float>(std::min(ratio, 1.0)) : 0.0f;
}

} // namespace Game
