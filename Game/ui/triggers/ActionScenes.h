#pragma once

#include <cstdint>

namespace Game::Action {

// Returns to the village with a destination the village performs once loaded: its request is set first,
// then the local mode change (391) is posted. Only the first request in the village's order runs.
void GoToWorldMap();
// Also skips the tower boast popup once.
void GoToLimitlessTowerFloor();
void GoToSecretDungeon();
void GoToBattlefieldTryAgain();
// Also skips the tower boast popup once.
void GoToBattlefieldEndHeroControl();
void GoToBattlefieldEndShop();
void GoToRaidUI();
void GoToRaidSelectUI();
void GoToVillageAndArenaMain();
void GoToVillageAndArenaAndDeck();
void GoToVillageAndArenaAndShop();
void GoToVisitArena();
void GoToVillageAndSiege();
void GoToFriendBattleQuit();
void GoToFriendBattleRetry();
// Loads the friend village through the loading play without a loading page; the siege map, relationships
// and encyclopedia plays are unloaded first.
void GoToFriendVillage();
// Posts the local 3559: a hero of the template joins the skill preview.
void AddSkillPreviewHero(uint32_t heroTemplateId);
// Whether the world-map level is open to the user; a locked level 2 or 3 opens its notice (UI 4, 5).
bool SetWorldMapLevel(int level);

} // namespace Game::Action
