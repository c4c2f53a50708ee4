// Entering plays through the loading play; the bodies come with the plays.
#include "Game/manager/GameManager.h"
namespace Game {
void GameManager::OnEnterGame(int) {}
void GameManager::EnterVillagePlay(int) {}
void GameManager::EnterBattlefieldPlay(int, float) {}
void GameManager::EnterLimitlessTowerPlay(int) {}
void GameManager::EnterArenaPlay(int) {}
void GameManager::EnterSiegeWarfarePlay(int) {}
void GameManager::EnterWeekDungeonPlay(int, float) {}
void GameManager::EnterRaidPlay(int) {}
void GameManager::EnterSkillPreviewPlay(int, int) {}
void GameManager::EnterSiegeWorldMapPlay() {}
void GameManager::EnterRelationshipsPlay() {}
void GameManager::EnterEncyclopediaPlay() {}
void GameManager::EnterTutorialPlay(int, float) {}
void GameManager::ReturnToVillageWithQuestRequest(int) {}
bool GameManager::CheckStageEntry(int, int&) {
    return false;
}
bool GameManager::CheckTowerEntry(int, int&) {
    return false;
}
} // namespace Game
