#pragma once

#include <cstdint>

namespace Game::Action {

// The battle entries: the deck and stamina are checked on the client first; a refusal opens the layout of
// its reason, a pass sends the entry request.
void EnterStageBattle(uint32_t stageId);
void EnterWeekDungeonBattle(uint32_t stageId, uint32_t value);
void EnterLimitlessTowerBattle(uint32_t floor);
// Stamina is checked before the raid deck.
void EnterRaidBattle(uint32_t raidId, uint32_t value);
// Clears the selected stage once or ten times without playing it.
void VipSkipStage(uint32_t count);

} // namespace Game::Action
