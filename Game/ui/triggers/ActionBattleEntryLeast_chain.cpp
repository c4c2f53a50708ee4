// The week dungeon's and the raid's entries as the button chains use them until the battle entries' own
// checks are in.
#include "Game/data/records/GCLocalUser.h"
#include "Game/session/ClientStateHelpers.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GameNetClient.h"
#include "Game/ui/triggers/ActionBattleEntry.h"

namespace Game::Action {

void EnterWeekDungeonBattle(uint32_t stageId, uint32_t value) {
    const GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (user == nullptr) {
        return;
    }
    GameNetClient::GetInstance().SendRequest3070(stageId, static_cast<uint8_t>(user->GetCurrentDeckIndex()),
                                                 value, 0);
}

void EnterRaidBattle(uint32_t raidId, uint32_t value) {
    SendRequest3406(raidId, value);
}

} // namespace Game::Action
