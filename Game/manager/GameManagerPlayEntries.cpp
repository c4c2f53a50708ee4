// Entering plays: every mode whose content must load passes through the loading play, which learns the
// stage and the target and switches when its task runs; and the two checks the battle-start actions make
// before they ask the server.
#include "Game/manager/GameManager.h"

#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/mdb/GPMDBStageRecords.h"
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/manager/NativeBridge.h"
#include "Game/plays/BaseBattlePlay.h"
#include "Game/plays/BaseGamePlay.h"
#include "Game/plays/LoadingPlay.h"
#include "Game/plays/PlayFacade.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/session/ClientStateHelpers.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GameNetClient.h"
#include "Game/ui/triggers/ActionUI.h"
#include "Game/ui/triggers/UIHandler.h"

namespace Game {

namespace {

constexpr PlayType kEnterVillagePlay = 1;
constexpr PlayType kEnterWorldMapPlay = 3;
constexpr PlayType kEnterSiegeWorldMapPlay = 4;
constexpr PlayType kEnterRelationshipsPlay = 5;
constexpr PlayType kEnterEncyclopediaPlay = 6;
constexpr PlayType kEnterBattlefieldPlay = 7;
constexpr PlayType kEnterLimitlessTowerPlay = 8;
constexpr PlayType kEnterSiegeWarfarePlay = 9;
constexpr PlayType kEnterTutorialPlay = 10;
constexpr PlayType kEnterArenaPlay = 11;
constexpr PlayType kEnterSkillPreviewPlay = 14;
constexpr PlayType kEnterWeekDungeonPlay = 16;
constexpr PlayType kEnterRaidPlay = 17;

// The skill preview always shows this scene.
constexpr int kEntrySkillPreviewSceneId = 17;
// A stage without template loads this scene.
constexpr int kEntryDefaultStageSceneId = 1;
// The hero state of a hero that may fight.
constexpr uint8_t kEntryHeroReady = 1;

enum StageEntryError : int { kEntryHeroNotReady = 1, kEntryDeckEmpty = 2, kEntryStaminaShort = 3 };

LoadingPlay* LoadingPlayOf(PlayModuleManager& plays) {
    return dynamic_cast<Game::LoadingPlay*>(plays.GetLoadingPlay().Get());
}

BaseBattlePlay* BattlePlayOf(PlayModuleManager& plays, PlayType type) {
    return dynamic_cast<BaseBattlePlay*>(plays.GetPlay(type).Get());
}

void StartLoadingPlay(PlayModuleManager& plays, int stageId, PlayType target) {
    if (LoadingPlay* loading = LoadingPlayOf(plays)) {
        loading->StartLoading(stageId, target);
    }
}

// The switch happens without the loading page.
void HideLoadingPage(PlayModuleManager& plays) {
    if (LoadingPlay* loading = LoadingPlayOf(plays)) {
        loading->pageShown = 0;
    }
}

} // namespace

void GameManager::EnterThroughLoadingPlay(uint32_t unload, uint32_t target, int stageId, bool clearOld) {
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    PlayModuleManager& plays = PlayModuleManager::GetInstance();
    if (unload != PlayModuleManager::kPlayNone) {
        plays.UnloadPlay(unload);
    }
    plays.ChangePlay(PlayModuleManager::kPlayLoading, clearOld, true, false);
    if (BaseBattlePlay* play = BattlePlayOf(plays, target)) {
        const GPMDBStageTemplate* stage = GPMDBManager::GetInstance().FindStageTemplate(stageId);
        play->battleMapNumber =
            stage != nullptr ? static_cast<int32_t>(stage->GetSceneId()) : kEntryDefaultStageSceneId;
    }
    StartLoadingPlay(plays, stageId, target);
    // The current play is the loading play, which hands the record on to its target.
    PlaySetLocalUser(user);
}

void GameManager::SetPlayCameraX(uint32_t type, float x) {
    if (BaseBattlePlay* play = BattlePlayOf(PlayModuleManager::GetInstance(), type)) {
        play->SetCameraX(x);
    }
}

void GameManager::OnEnterGame(int stageId) {
    NativeHideScrollNotice();
    NativeOnEnterGame();
    PlayModuleManager& plays = PlayModuleManager::GetInstance();
    plays.ChangePlay(PlayModuleManager::kPlayLoading, true, true, false);
    StartLoadingPlay(plays, stageId, kEnterVillagePlay);
    PlaySetLocalUser(GCClientManager::GetInstance().GetUser());
    if (UIHandler* handler = m_uiHandler.Get()) {
        handler->loginBusy = 0;
    }
}

void GameManager::EnterVillagePlay(int stageId) {
    PlayModuleManager& plays = PlayModuleManager::GetInstance();
    if (plays.GetCurrentPlayType() == kEnterSkillPreviewPlay) {
        plays.ChangePlay(kEnterVillagePlay, true, false, false);
    } else {
        plays.ChangePlay(PlayModuleManager::kPlayLoading, true, true, false);
        StartLoadingPlay(plays, stageId, kEnterVillagePlay);
    }
    Action::UpdateUIViewContents(false);
}

void GameManager::EnterBattlefieldPlay(int stageId, float cameraX) {
    if (m_tutorial.OnGameEvent(stageId)) {
        EnterTutorialPlay(stageId, cameraX);
        return;
    }
    EnterThroughLoadingPlay(kEnterVillagePlay, kEnterBattlefieldPlay, stageId, true);
    SetPlayCameraX(kEnterBattlefieldPlay, cameraX);
}

void GameManager::EnterLimitlessTowerPlay(int stageId) {
    EnterThroughLoadingPlay(kEnterVillagePlay, kEnterLimitlessTowerPlay, stageId, true);
}

void GameManager::EnterArenaPlay(int stageId) {
    EnterThroughLoadingPlay(kEnterVillagePlay, kEnterArenaPlay, stageId, true);
    SetPlayCameraX(kEnterArenaPlay, 0);
}

void GameManager::EnterSiegeWarfarePlay(int stageId) {
    EnterThroughLoadingPlay(kEnterVillagePlay, kEnterSiegeWarfarePlay, stageId, true);
}

void GameManager::EnterWeekDungeonPlay(int stageId, float cameraX) {
    EnterThroughLoadingPlay(kEnterWeekDungeonPlay, kEnterWeekDungeonPlay, stageId, true);
    SetPlayCameraX(kEnterWeekDungeonPlay, cameraX);
}

void GameManager::EnterRaidPlay(int stageId) {
    EnterThroughLoadingPlay(kEnterRaidPlay, kEnterRaidPlay, stageId, true);
}

void GameManager::EnterSkillPreviewPlay(int stageId, int cameraX) {
    PlayModuleManager& plays = PlayModuleManager::GetInstance();
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (plays.GetCurrentPlayType() == kEnterWorldMapPlay) {
        plays.UnloadPlay(kEnterWorldMapPlay);
    }
    // The world map's resources stay for the way back.
    plays.ChangePlay(PlayModuleManager::kPlayLoading, false, true, false);
    if (BaseBattlePlay* play = BattlePlayOf(plays, kEnterSkillPreviewPlay)) {
        play->battleMapNumber = kEntrySkillPreviewSceneId;
    }
    StartLoadingPlay(plays, stageId, kEnterSkillPreviewPlay);
    PlaySetLocalUser(user);
    SetPlayCameraX(kEnterSkillPreviewPlay, static_cast<float>(cameraX));
}

void GameManager::EnterSiegeWorldMapPlay() {
    PlayModuleManager& plays = PlayModuleManager::GetInstance();
    const PlayType current = plays.GetCurrentPlayType();
    if (current == kEnterSiegeWorldMapPlay || current == kEnterRelationshipsPlay ||
        current == kEnterEncyclopediaPlay) {
        plays.UnloadPlay(current);
    }
    plays.ChangePlay(PlayModuleManager::kPlayLoading, false, true, false);
    HideLoadingPage(plays);
    StartLoadingPlay(plays, 0, kEnterSiegeWorldMapPlay);
}

void GameManager::EnterRelationshipsPlay() {
    PlayModuleManager& plays = PlayModuleManager::GetInstance();
    plays.ChangePlay(PlayModuleManager::kPlayLoading, false, true, false);
    HideLoadingPage(plays);
    StartLoadingPlay(plays, 0, kEnterRelationshipsPlay);
}

void GameManager::EnterEncyclopediaPlay() {
    PlayModuleManager& plays = PlayModuleManager::GetInstance();
    plays.ChangePlay(PlayModuleManager::kPlayLoading, false, true, false);
    HideLoadingPage(plays);
    StartLoadingPlay(plays, 0, kEnterEncyclopediaPlay);
}

void GameManager::EnterTutorialPlay(int stageId, float cameraX) {
    EnterThroughLoadingPlay(kEnterVillagePlay, kEnterTutorialPlay, stageId, true);
    SetPlayCameraX(kEnterTutorialPlay, cameraX);
}

void GameManager::ReturnToVillageWithQuestRequest(int stageId) {
    PlayModuleManager& plays = PlayModuleManager::GetInstance();
    plays.ChangePlay(PlayModuleManager::kPlayLoading, true, true, false);
    StartLoadingPlay(plays, stageId, kEnterVillagePlay);
    GameNetClient::GetInstance().SendRequest2050();
    Action::UpdateUIViewContents(false);
}

bool GameManager::CheckDeckReady(GCLocalUser* user, int& error) {
    const GCDeck* deck = user->GetCurrentDeck();
    bool anyInDeck = false;
    for (int index = 0; index < user->GetHeroCount(); ++index) {
        const GCHero* hero = user->GetHero(index);
        if (hero == nullptr || deck == nullptr || deck->GetHeroSlot(hero->GetUID()) == 0) {
            continue;
        }
        if (hero->GetHeroState() != kEntryHeroReady) {
            error = kEntryHeroNotReady;
            return false;
        }
        anyInDeck = true;
    }
    if (!anyInDeck) {
        error = kEntryDeckEmpty;
        return false;
    }
    return true;
}

bool GameManager::CheckStageEntry(int stageId, int& error) {
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (user == nullptr) {
        error = kEntryDeckEmpty;
        return false;
    }
    if (!CheckDeckReady(user, error)) {
        return false;
    }
    // Without a template there is no cost to compare: refused as for stamina, so the player sees why.
    const GPMDBStageTemplate* stage = GPMDBManager::GetInstance().FindStageTemplate(stageId);
    if (stage == nullptr || ::GetStamina() < stage->GetStaminaCost()) {
        error = kEntryStaminaShort;
        return false;
    }
    return true;
}

bool GameManager::CheckTowerEntry(int /*stageId*/, int& error) {
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (user == nullptr) {
        error = kEntryDeckEmpty;
        return false;
    }
    if (!CheckDeckReady(user, error)) {
        return false;
    }
    if (::GetTowerStamina() <= 0) {
        error = kEntryStaminaShort;
        return false;
    }
    return true;
}

} // namespace Game
