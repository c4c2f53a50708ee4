#include "Game/ui/triggers/ActionHubs.h"

#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/manager/GameManager.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/plays/WorldMapPlay.h"
#include "Game/screens/UIHeroCardVerticalScrollView.h"
#include "Game/session/GCClientManager.h"
#include "Game/ui/triggers/ActionUI.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UINode.h"

namespace Game::Action {

Engine::PointerTo<UINode> OpenUIFileNoBack(const std::string& path, bool fullScreen, bool stayOnTop) {
    Scene* scene = GameManager::GetInstance().GetScene().Get();
    if (scene == nullptr) {
        return {};
    }
    Engine::PointerTo<UINode> node = scene->OpenUI(path.c_str(), fullScreen, stayOnTop);
    if (UINode* root = node.Get()) {
        root->SetFlag(kFlagNoBack, true);
    }
    return node;
}

void UnpauseGame() {
    GCClientManager::GetInstance().SetBattleSyncPaused(false);
    if (BaseGamePlay* play = PlayModuleManager::GetInstance().GetCurrentPlay().Get()) {
        play->OnGameResumed();
    }
}

void OpenHeroDetail(uint64_t heroUid, int /*flag*/) {
    const GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (user == nullptr) {
        return;
    }
    for (int i = 0; i < GCUser::kMaxHeroes; ++i) {
        GCHero* hero = user->GetHero(i);
        if (hero == nullptr || hero->GetUID() != heroUid) {
            continue;
        }
        Engine::PointerTo<UIHeroCardVerticalScrollView> view =
            GameManager::GetInstance().GetHeroCardVerticalScrollView();
        if (view) {
            view->SetSelectedHero(hero, i);
        }
        return;
    }
}

void SetWorldMapZone(int zone, bool refresh) {
    GameManager::GetInstance().SetWorldMapZone(zone);
    if (!refresh) {
        return;
    }
    auto* map = dynamic_cast<WorldMapPlay*>(PlayModuleManager::GetInstance().GetCurrentPlay().Get());
    if (map != nullptr) {
        map->FocusCameraToFocusingStage();
    }
}

} // namespace Game::Action
