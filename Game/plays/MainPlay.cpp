#include "Game/plays/MainPlay.h"

#include "Game/manager/GameManager.h"
#include "Game/session/GCClientManager.h"

namespace Game {

namespace {

constexpr int32_t kTitleUpdateRecommended = 14;
constexpr int32_t kTitleLoginGoesOn = 11;
constexpr int32_t kTitleServerRequest = 5;

} // namespace

void MainPlay::OnUpdateRecommendCancel() {
    if (GCClientManager::GetInstance().IsBelowRecommendedVersion() && state == kTitleUpdateRecommended) {
        state = kTitleLoginGoesOn;
    }
}

void MainPlay::OnPlatformDataFailed(int kind) {
    if (kind == 1 || kind == 2) {
        GameManager::GetInstance().ShowServerRequestPopup(true);
        state = kTitleServerRequest;
    }
}

} // namespace Game
