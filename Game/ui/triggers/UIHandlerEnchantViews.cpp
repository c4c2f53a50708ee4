/*
 * Looks up the two heroes chosen on the enchant screen, fetches the data records that apply to
 * them, and completes a pending logout. Both record lookups go through one helper that searches
 * the current scene's UI tree for the two hero lists, so they depend on what is on screen at the
 * time of the call. The enchant record needs both heroes, while the upgrade record needs only the
 * target. The logout step is separate and is driven by a pending flag on the handler.
 */
#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCHero.h"
#include "Game/manager/GameManager.h"
#include "Game/screens/UIHeroCardEnchantVerticalScrollView.h"
#include "Game/screens/UIHeroCardVerticalScrollView.h"
#include "Game/ui/triggers/ActionGame.h"
#include "Game/ui/triggers/UIHandler.h"
#include "Game/ui/triggers/UIHandlerFill.h"
#include "engine/scene/Scene.h"

namespace Game {

using namespace UIHandlerFill;

namespace {

// The hero list's selection and the enchant list's last filled material in the current scene, each
// written when asked for.
void FindEnchantScreenHeroes(GPMoveObject** target, GPMoveObject** material, GCHero*& targetHero,
                             GCHero*& materialHero) {
    // Each step tolerates the one before it failing: no scene gives an empty root, an empty root
    // gives empty nodes, and ViewOf turns those into null views. Both heroes then end up null.
    const Engine::PointerTo<Scene>& scene = GameManager::GetInstance().GetScene();
    const NodeRef root = scene ? scene->GetUIRoot() : NodeRef();
    const NodeRef list =
        root ? root->FindNodeByType(UIHeroCardVerticalScrollView::kLayoutTypeName, true) : NodeRef();
    const NodeRef enchant =
        root ? root->FindNodeByType(UIHeroCardEnchantVerticalScrollView::kLayoutTypeName, true) : NodeRef();
    UIHeroCardVerticalScrollView* listView = ViewOf<UIHeroCardVerticalScrollView>(list);
    UIHeroCardEnchantVerticalScrollView* enchantView = ViewOf<UIHeroCardEnchantVerticalScrollView>(enchant);
    targetHero = listView != nullptr ? listView->GetSelectedHero() : nullptr;
    materialHero = enchantView != nullptr ? enchantView->GetSelectedHero() : nullptr;
    // The pointer is written even when no hero was found, so a caller's old value is replaced by
    // null.
    if (target != nullptr) {
        *target = targetHero;
    }
    if (material != nullptr) {
        *material = materialHero;
    }
}

} // namespace

// The record is keyed by the target's grade and enchant together with the material's grade. A null
// result can mean a missing hero or no matching record; the out pointers, if given, are filled in
// either case.
const GPMDBHeroEnchantTemplate* UIHandler::FindEnchantHeroViews(GPMoveObject** target,
                                                                GPMoveObject** material) {
    GCHero* targetHero = nullptr;
    GCHero* materialHero = nullptr;
    FindEnchantScreenHeroes(target, material, targetHero, materialHero);
    if (targetHero == nullptr || materialHero == nullptr) {
        return nullptr;
    }
    return GPMDBManager::GetInstance().FindHeroEnchant(targetHero->GetGrade(), targetHero->GetEnchant(),
                                                       materialHero->GetGrade());
}

// Only the target's template id selects the record, so a missing material does not make the result
// null. The growth buttons use this to check both the upgrade's cost and the material it demands.
const GPMDBHeroUpgradeTemplate* UIHandler::FindUpgradeHeroViews(GPMoveObject** target,
                                                                GPMoveObject** material) {
    GCHero* targetHero = nullptr;
    GCHero* materialHero = nullptr;
    FindEnchantScreenHeroes(target, material, targetHero, materialHero);
    return targetHero != nullptr
               ? GPMDBManager::GetInstance().FindHeroUpgradeRecord(targetHero->GetTemplateID())
               : nullptr;
}

// The pending flag makes repeated calls harmless: after one pass they return at once until it is
// set again. Both flags are still set while GoBackToLogin runs and are cleared only afterwards.
void UIHandler::FinishLogout() {
    if (logoutPending == 0) {
        return;
    }
    Action::GoBackToLogin();
    logoutPending = 0;
    GameManager& manager = GameManager::GetInstance();
    if (manager.IsLoggingOut()) {
        manager.SetIsLoggingOut(false);
    }
}

} // namespace Game
