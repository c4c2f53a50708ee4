/*
 * Holds four separate entry points for UI triggers: opening a layout without back-key handling,
 * resuming the game, showing a hero's detail and choosing the world-map zone. Each one fetches the
 * managers it needs at the call and keeps no state here, and a missing scene, play or list view
 * skips just the step that needs it.
 */
#include "Game/ui/triggers/ActionHubs.h"

#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCHeroPool.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/manager/GameManager.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/plays/WorldMapPlay.h"
#include "Game/screens/UIHeroCardVerticalScrollView.h"
#include "Game/session/ClientStateHelpers.h"
#include "Game/session/GCClientManager.h"
#include "Game/ui/triggers/ActionUI.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UINode.h"

namespace Game::Action {

namespace {
constexpr uint32_t kHeroDetailUIId = 18;
} // namespace

Engine::PointerTo<UINode> OpenUIFileNoBack(const std::string& path, bool fullScreen, bool stayOnTop) {
    Scene* scene = GameManager::GetInstance().GetScene().Get();
    if (scene == nullptr) {
        return {};
    }
    Engine::PointerTo<UINode> node = scene->OpenUI(path.c_str(), fullScreen, stayOnTop);
    if (UINode* root = node.Get()) {
        root->SetFlag(UINode::kFlagNoBack, true);
    }
    return node;
}

void UnpauseGame() {
    SetBattleSyncPaused(false);
    // The sync is released first, so the play is told about the resume when the battle is no
    // longer paused.
    if (BaseGamePlay* play = PlayModuleManager::GetInstance().GetCurrentPlay().Get()) {
        play->OnGameResumed();
    }
}

void OpenHeroDetail(uint64_t heroUid, int flag) {
    GCHero* hero = GCHeroPool::GetInstance().Find(heroUid, true);
    Engine::PointerTo<UIHeroCardVerticalScrollView> view =
        GameManager::GetInstance().GetHeroCardVerticalScrollView();
    if (view) {
        // The index stays 0 when the hero is unknown or is not among the user's heroes, the same
        // value as for the hero in the first slot.
        int index = 0;
        if (const GCLocalUser* user = GCClientManager::GetInstance().GetUser(); user != nullptr && hero) {
            for (int i = 0; i < GCUser::kMaxHeroes; ++i) {
                // Slots are compared by object address and not by uid, so a match needs the pool
                // and the user to hand out the same hero object.
                if (user->GetHero(i) == hero) {
                    index = i;
                    break;
                }
            }
        }
        view->SetSelectedHero(hero, index);
        view->SetDetailDeckMode(static_cast<uint32_t>(flag));
    }
    // The detail layout reads the hero and the mode from the list when it fills itself.
    OpenUIFileById(kHeroDetailUIId, true);
}

void SetWorldMapZone(int zone, bool refresh) {
    GameManager::GetInstance().SetWorldMapZone(zone);
    if (!refresh) {
        return;
    }
    // The cast gives null both without a current play and for a play of another kind; the zone
    // stays stored in either case.
    auto* map = dynamic_cast<WorldMapPlay*>(PlayModuleManager::GetInstance().GetCurrentPlay().Get());
    if (map != nullptr) {
        map->FocusCameraToFocusingStage();
    }
}

} // namespace Game::Action
