#include "Game/data/records/GCLocalUser.h"
#include "Game/manager/GameManager.h"
#include "Game/session/GCClientManager.h"

namespace Game {

// Whether countdown timer `index` of the user has run out on the server clock.
bool GameManager::IsTimerFinished(uint32_t index) {
    const GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (user == nullptr) {
        return index != 1 && index != 2;
    }
    return user->GetTimerEnd(static_cast<int>(index)) <=
           static_cast<double>(GCClientManager::GetInstance().GetTimeSec());
}

} // namespace Game
