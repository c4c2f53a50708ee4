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
#include "Game/plays/PlayModuleManager.h"
#include "Game/session/ClientStateHelpers.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GameNetClient.h"
#include "Game/ui/triggers/ActionUI.h"
#include "Game/ui/triggers/UIHandler.h"

namespace Game {

namespace {

constexpr PlayType kVillagePlay = 1;
constexpr PlayType kWorldMapPlay = 3;
constexpr PlayType kSiegeWorldMapPlay = 4;
constexpr PlayType kRelationshipsPlay = 5;
constexpr PlayType kEncyclopediaPlay = 6;
constexpr PlayType kBattlefieldPlay = 7;
constexpr PlayType kLimitlessTowerPlay = 8;
constexpr PlayType kSiegeWarfarePlay = 9;
constexpr PlayType kTutorialPlay = 10;
constexpr PlayType kArenaPlay = 11;
constexpr PlayType kSkillPreviewPlay = 14;
constexpr PlayType kWeekDungeonPlay = 16;
constexpr PlayType kRaidPlay = 17;

// The skill preview always shows this scene.
constexpr int kSkillPreviewSceneId = 17;
// A stage without template loads this scene.
constexpr int kDefaultStageSceneId = 1;
// The hero state of a hero that may fight.
constexpr uint8_t kHeroReady = 1;

enum EntryError : int { kHeroNotReady = 1, kDeckEmpty = 2, kStaminaShort = 3, kStageUnknown = 4 };

LoadingPlay* LoadingPlayOf(PlayModuleManager& plays) {
    return plays.GetLoadingPlayObject();
}

BaseBattlePlay* BattlePlayOf(PlayModuleManager& plays, PlayType type) {
    return dynamic_cast<BaseBattlePlay*>(plays.GetPlay(type).Get());
}

void StartLoadingPlay(PlayModuleManager& plays, int stageId, PlayType target) {
    if (LoadingPlay* loading = LoadingPlayOf(plays)) {
        loading->StartLoading(stageId, target);
    }
}

// The local user record goes to the current play, the loading play, which hands it to its target.
void HandUserToCurrentPlay(PlayModuleManager& plays, GCLocalUser* user) {
    if (BaseGamePlay* play = plays.GetCurrentPlay().Get()) {
        play->SetLocalUser(user);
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
            stage != nullptr ? static_cast<int32_t>(stage->GetSceneId()) : kDefaultStageSceneId;
    }
    StartLoadingPlay(plays, stageId, target);
    HandUserToCurrentPlay(plays, user);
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
    StartLoadingPlay(plays, stageId, kVillagePlay);
    HandUserToCurrentPlay(plays, GCClientManager::GetInstance().GetUser());
    if (UIHandler* handler = m_uiHandler.Get()) {
        handler->loginBusy = 0;
    }
}

void GameManager::EnterVillagePlay(int stageId) {
    PlayModuleManager& plays = PlayModuleManager::GetInstance();
    if (plays.GetCurrentPlayType() == kSkillPreviewPlay) {
        plays.ChangePlay(kVillagePlay, true, false, false);
    } else {
        plays.ChangePlay(PlayModuleManager::kPlayLoading, true, true, false);
        StartLoadingPlay(plays, stageId, kVillagePlay);
    }
    Action::UpdateUIViewContents(false);
}

void GameManager::EnterBattlefieldPlay(int stageId, float cameraX) {
    if (m_tutorial.OnGameEvent(stageId)) {
        EnterTutorialPlay(stageId, cameraX);
        return;
    }
    EnterThroughLoadingPlay(kVillagePlay, kBattlefieldPlay, stageId, true);
    SetPlayCameraX(kBattlefieldPlay, cameraX);
}

void GameManager::EnterLimitlessTowerPlay(int stageId) {
    EnterThroughLoadingPlay(kVillagePlay, kLimitlessTowerPlay, stageId, true);
}

void GameManager::EnterArenaPlay(int stageId) {
    EnterThroughLoadingPlay(kVillagePlay, kArenaPlay, stageId, true);
    SetPlayCameraX(kArenaPlay, 0);
}

void GameManager::EnterSiegeWarfarePlay(int stageId) {
    EnterThroughLoadingPlay(kVillagePlay, kSiegeWarfarePlay, stageId, true);
}

void GameManager::EnterWeekDungeonPlay(int stageId, float cameraX) {
    EnterThroughLoadingPlay(kWeekDungeonPlay, kWeekDungeonPlay, stageId, true);
    SetPlayCameraX(kWeekDungeonPlay, cameraX);
}

void GameManager::EnterRaidPlay(int stageId) {
    EnterThroughLoadingPlay(kRaidPlay, kRaidPlay, stageId, true);
}

void GameManager::EnterSkillPreviewPlay(int stageId, int cameraX) {
    PlayModuleManager& plays = PlayModuleManager::GetInstance();
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (plays.GetCurrentPlayType() == kWorldMapPlay) {
        plays.UnloadPlay(kWorldMapPlay);
    }
    // The world map's resources stay for the way back.
    plays.ChangePlay(PlayModuleManager::kPlayLoading, false, true, false);
    if (BaseBattlePlay* play = BattlePlayOf(plays, kSkillPreviewPlay)) {
        play->battleMapNumber = kSkillPreviewSceneId;
    }
    StartLoadingPlay(plays, stageId, kSkillPreviewPlay);
    HandUserToCurrentPlay(plays, user);
    SetPlayCameraX(kSkillPreviewPlay, static_cast<float>(cameraX));
}

void GameManager::EnterSiegeWorldMapPlay() {
    PlayModuleManager& plays = PlayModuleManager::GetInstance();
    const PlayType current = plays.GetCurrentPlayType();
    if (current == kSiegeWorldMapPlay || current == kRelationshipsPlay || current == kEncyclopediaPlay) {
        plays.UnloadPlay(current);
    }
    plays.ChangePlay(PlayModuleManager::kPlayLoading, false, true, false);
    HideLoadingPage(plays);
    StartLoadingPlay(plays, 0, kSiegeWorldMapPlay);
}

void GameManager::EnterRelationshipsPlay() {
    PlayModuleManager& plays = PlayModuleManager::GetInstance();
    plays.ChangePlay(PlayModuleManager::kPlayLoading, false, true, false);
    HideLoadingPage(plays);
    StartLoadingPlay(plays, 0, kRelationshipsPlay);
}

void GameManager::EnterEncyclopediaPlay() {
    PlayModuleManager& plays = PlayModuleManager::GetInstance();
    plays.ChangePlay(PlayModuleManager::kPlayLoading, false, true, false);
    HideLoadingPage(plays);
    StartLoadingPlay(plays, 0, kEncyclopediaPlay);
}

void GameManager::EnterTutorialPlay(int stageId, float cameraX) {
    EnterThroughLoadingPlay(kVillagePlay, kTutorialPlay, stageId, true);
    SetPlayCameraX(kTutorialPlay, cameraX);
}

void GameManager::ReturnToVillageWithQuestRequest(int stageId) {
    PlayModuleManager& plays = PlayModuleManager::GetInstance();
    plays.ChangePlay(PlayModuleManager::kPlayLoading, true, true, false);
    StartLoadingPlay(plays, stageId, kVillagePlay);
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
        if (hero->GetHeroState() != kHeroReady) {
            error = kHeroNotReady;
            return false;
        }
        anyInDeck = true;
    }
    if (!anyInDeck) {
        error = kDeckEmpty;
        return false;
    }
    return true;
}

bool GameManager::CheckStageEntry(int stageId, int& error) {
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (user == nullptr) {
        error = kDeckEmpty;
        return false;
    }
    if (!CheckDeckReady(user, error)) {
        return false;
    }
    // Without a template there is no cost to compare: the entry is refused.
    const GPMDBStageTemplate* stage = GPMDBManager::GetInstance().FindStageTemplate(stageId);
    if (stage == nullptr) {
        error = kStageUnknown;
        return false;
    }
    if (::GetStamina() < stage->GetStaminaCost()) {
        error = kStaminaShort;
        return false;
    }
    return true;
}

bool GameManager::CheckTowerEntry(int /*stageId*/, int& error) {
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (user == nullptr) {
        error = kDeckEmpty;
        return false;
    }
    if (!CheckDeckReady(user, error)) {
        return false;
    }
    if (::GetTowerStamina() <= 0) {
        error = kStaminaShort;
        return false;
    }
    return true;
}

} // namespace Game
