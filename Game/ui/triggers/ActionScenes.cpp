/*
 * Switches between the game's plays for UI triggers. Most functions leave a request on the village
 * play and then go to the village, sharing GoToVillageWith so that the request is in place before
 * the return starts. The friend village goes through the loading play instead, and the last two
 * functions post a preview hero and check a world-map level.
 */
#include "Game/ui/triggers/ActionScenes.h"

#include "Game/manager/GameManager.h"
#include "Game/plays/LoadingPlay.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/plays/VillagePlay.h"
#include "Game/session/ClientStateHelpers.h"
#include "Game/ui/triggers/ActionUI.h"
#include "engine/scene/Scene.h"

namespace Game::Action {

namespace {

constexpr PlayType kFriendVillagePlayType = 2;
constexpr PlayType kUnloadedBeforeFriendVillage[] = {4, 5, 6};

// Sets the village's on-load request, then posts the return. Without a village play the request has
// nowhere to go; the return alone still happens.
void GoToVillageWith(void (VillagePlay::*request)()) {
    // The request is a member function pointer, so a new destination needs only a setter on the
    // village play. The cast is null for a missing village play as well as for one of another
    // type.
    auto* village = dynamic_cast<VillagePlay*>(PlayModuleManager::GetInstance().GetVillagePlay().Get());
    if (village != nullptr) {
        (village->*request)();
    }
    GoToVillage();
}

// The tower boast popup would otherwise greet the village entry of these returns.
void SkipNextTowerBoast() {
    // Called before the return is posted, so the mark is already set when the village is entered.
    GameManager::GetInstance().GetTowerBoast().SetSkipNextCheck(true);
}

} // namespace

void GoToWorldMap() {
    GoToVillageWith(&VillagePlay::SetReturnToWorldMap);
}

void GoToLimitlessTowerFloor() {
    SkipNextTowerBoast();
    GoToVillageWith(&VillagePlay::SetReturnToLimitlessTowerFloor);
}

void GoToSecretDungeon() {
    GoToVillageWith(&VillagePlay::SetReturnToSecretDungeon);
}

void GoToBattlefieldTryAgain() {
    GoToVillageWith(&VillagePlay::SetReturnToBattlefieldTryAgain);
}

void GoToBattlefieldEndHeroControl() {
    SkipNextTowerBoast();
    GoToVillageWith(&VillagePlay::SetReturnToBattlefieldHeroDeck);
}

void GoToBattlefieldEndShop() {
    GoToVillageWith(&VillagePlay::SetReturnToBattlefieldShop);
}

void GoToRaidUI() {
    GoToVillageWith(&VillagePlay::SetReturnToRaidUI);
}

void GoToRaidSelectUI() {
    GoToVillageWith(&VillagePlay::SetReturnToRaidSelectUI);
}

void GoToVillageAndArenaMain() {
    GoToVillageWith(&VillagePlay::SetReturnToArenaMain);
}

void GoToVillageAndArenaAndDeck() {
    GoToVillageWith(&VillagePlay::SetReturnToArenaDeck);
}

void GoToVillageAndArenaAndShop() {
    GoToVillageWith(&VillagePlay::SetReturnToArenaShop);
}

void GoToVisitArena() {
    GoToVillageWith(&VillagePlay::SetReturnToVisitArena);
}

void GoToVillageAndSiege() {
    GoToVillageWith(&VillagePlay::SetReturnToSiege);
}

void GoToFriendBattleQuit() {
    GoToVillageWith(&VillagePlay::SetReturnToFriendUI);
}

void GoToFriendBattleRetry() {
    GoToVillageWith(&VillagePlay::SetReturnToFriendBattleRetry);
}

void GoToFriendVillage() {
    PlayModuleManager& plays = PlayModuleManager::GetInstance();
    // Only one play can be current, so the loop stops at the first match; a current play of
    // another type stays loaded. The check comes before ChangePlay, while the play being left is
    // still the current one.
    for (const PlayType type : kUnloadedBeforeFriendVillage) {
        if (plays.GetCurrentPlayType() == type) {
            plays.UnloadPlay(type);
            break;
        }
    }
    plays.ChangePlay(LoadingPlay::kType, false, true, false);
    LoadingPlay* loading = dynamic_cast<Game::LoadingPlay*>(plays.GetLoadingPlay().Get());
    // The change of play has already been asked for here; without a loading play, no load of the
    // friend village starts.
    if (loading == nullptr) {
        return;
    }
    // Set before StartLoading, so the load begins with the page value already at 0.
    loading->pageShown = 0;
    loading->StartLoading(0, kFriendVillagePlayType);
}

void AddSkillPreviewHero(uint32_t heroTemplateId) {
    PostLocalPacket3559(heroTemplateId);
}

bool SetWorldMapLevel(int level) {
    GameManager& manager = GameManager::GetInstance();
    // An open level returns true with no side effect; this function stores no level, so the caller
    // acts on the answer.
    if (manager.IsWorldMapLevelOpen(level)) {
        return true;
    }
    Scene* scene = manager.GetScene().Get();
    if (scene != nullptr && (level == 2 || level == 3)) {
        // Level 3 opens UI 5 and level 2 opens UI 4. Other locked levels return false without a
        // notice.
        scene->OpenUIById(level == 3 ? 5 : 4, false, false);
    }
    return false;
}

} // namespace Game::Action
