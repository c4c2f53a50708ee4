// The battle pause menu's leave buttons and the village's story and credits buttons.
#include "Game/manager/GameManager.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/session/GCClientManager.h"
#include "Game/ui/triggers/ActionScenes.h"
#include "Game/ui/triggers/ActionUI.h"
#include "Game/ui/triggers/NodeNameTriggers.h"

namespace Game {

namespace {

using PauseNodeRef = Engine::PointerTo<UINode>;
using PauseText = std::basic_string<unsigned int>;

// Stage battles: the deck heroes go back to their level and experience from before the battle.
constexpr uint32_t kStageBattleKind = 2;

// The pause popup is the top layout; it goes before the switch.
template <void (*leave)()> void LeaveBattle(UIHandler&, const PauseNodeRef&, const PauseText&) {
    Action::CloseTopUIFile();
    leave();
}

void LeaveToWorldMap(UIHandler&, const PauseNodeRef&, const PauseText&) {
    GCClientManager::GetInstance().RestoreTeamSnapshotA();
    Action::CloseTopUIFile();
    Action::GoToWorldMap();
}

void LeaveToVillage(UIHandler&, const PauseNodeRef&, const PauseText&) {
    GCClientManager& clients = GCClientManager::GetInstance();
    GameManager& manager = GameManager::GetInstance();
    if (clients.GetUser() != nullptr && manager.GetBattleKind() == kStageBattleKind) {
        clients.RestoreTeamSnapshotA();
    }
    Action::CloseTopUIFile();
    manager.RequestVillageRefresh();
    Action::GoToVillage();
}

template <uint32_t uiId> void VillageStory(UIHandler&, const PauseNodeRef&, const PauseText&) {
    if (PlayModuleManager::GetInstance().GetCurrentPlayType() == PlayModuleManager::kPlayVillage) {
        Action::OpenUIFileById(uiId, true);
    }
}

} // namespace

std::span<const NodeNameTrigger> PauseMenuTriggers() {
    static const NodeNameTrigger triggers[] = {
        {"credits", &VillageStory<89>},
        {"pause_btn_raid", &LeaveBattle<&Action::GoToRaidUI>},
        {"pause_btn_gotovillage", &LeaveToVillage},
        {"pause_btn_worldmap", &LeaveToWorldMap},
        {"pause_btn_limitless", &LeaveBattle<&Action::GoToLimitlessTowerFloor>},
        {"pause_btn_arena", &LeaveBattle<&Action::GoToVillageAndArenaMain>},
        {"pause_btn_friend_battle", &LeaveBattle<&Action::GoToFriendBattleQuit>},
        {"pause_btn_siege", &LeaveBattle<&Action::GoToVillageAndSiege>},
        {"prologue", &VillageStory<111>},
        {"prologue2", &VillageStory<112>},
    };
    return triggers;
}

} // namespace Game
