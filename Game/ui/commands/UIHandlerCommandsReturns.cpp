// Letter G, returns and play switches: the buttons of the result screens and the shortcuts back to the
// village tell the village play what to do once it has loaded, then post the local mode change (391).
// A raid boss that appeared in the last battle is shown first by the buttons that leave the result screen.
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/mdb/GPMDBStageRecords.h"
#include "Game/manager/GameManager.h"
#include "Game/plays/RaidModel.h"
#include "Game/session/GCClientManager.h"
#include "Game/ui/commands/UIHandlerCommandTables.h"
#include "Game/ui/triggers/ActionScenes.h"
#include "Game/ui/triggers/ActionUI.h"

#include <cstdint>

namespace Game {

namespace {
namespace ReturnCommandBodies {

constexpr int kStoryBattleMode = 2;
constexpr uint32_t kNoNextStageUIId = 227;
constexpr uint32_t kFirstStageUIId = 228;

// True when a pending raid appearance was shown instead of the command's own work.
bool ShowPendingRaidAppearance() {
    RaidModel& raids = GameManager::GetInstance().GetRaidModel();
    if (!raids.IsNewRaidFound()) {
        return false;
    }
    raids.ShowRaidAppearPopup();
    return true;
}

ActionChain TryAgain(const ActionCommandCall&) {
    if (!ShowPendingRaidAppearance() &&
        static_cast<int32_t>(GameManager::GetInstance().GetSelectedStageId()) > 0) {
        Action::GoToBattlefieldTryAgain();
    }
    return ActionChain::kRun;
}

ActionChain NextStage(const ActionCommandCall&) {
    if (ShowPendingRaidAppearance()) {
        return ActionChain::kRun;
    }
    GameManager& manager = GameManager::GetInstance();
    const uint32_t selected = manager.GetSelectedStageId();
    if (static_cast<int32_t>(selected) <= 0) {
        return ActionChain::kRun;
    }
    const GPMDBStageTemplate* stage = GPMDBManager::GetInstance().FindStageTemplate(selected);
    const int32_t next = stage != nullptr ? static_cast<int32_t>(stage->GetNextStageID()) : 0;
    if (next <= 0) {
        Action::OpenUIFileById(kNoNextStageUIId, false);
        return ActionChain::kRun;
    }
    manager.SetSelectedStageId(static_cast<uint32_t>(next));
    Action::GoToBattlefieldTryAgain();
    return ActionChain::kRun;
}

// The stage before the one just played: the previous number of its area, the tenth stage of the area
// before, or the last stage of the chapter before. Stage ids above 99,999 carry their area in the
// ten-thousands.
ActionChain PostStage(const ActionCommandCall&) {
    GameManager& manager = GameManager::GetInstance();
    const int32_t stage = static_cast<int32_t>(GCClientManager::GetInstance().GetStageId());
    if (stage < 1) {
        return ActionChain::kRun;
    }
    const int32_t chapter = stage / 1000;
    const int32_t area = stage > 99999 ? stage / 10000 : (stage % 1000) / 100;
    if ((stage % 1000) % 100 != 1) {
        manager.SetSelectedStageId(static_cast<uint32_t>(stage - 1));
    } else if (area != 1) {
        manager.SetSelectedStageId(static_cast<uint32_t>(chapter * 1000 + area * 100 - 90));
    } else if (chapter == 3) {
        manager.SetSelectedStageId(2710);
    } else if (chapter == 2) {
        manager.SetSelectedStageId(1710);
    } else if (chapter == 1) {
        Action::OpenUIFileById(kFirstStageUIId, false);
        return ActionChain::kLeaveOut;
    }
    Action::GoToBattlefieldTryAgain();
    return ActionChain::kRun;
}

ActionChain EndHeroControl(const ActionCommandCall&) {
    Action::GoToBattlefieldEndHeroControl();
    return ActionChain::kRun;
}

ActionChain EndShop(const ActionCommandCall&) {
    Action::GoToBattlefieldEndShop();
    return ActionChain::kRun;
}

ActionChain Encyclopedia(const ActionCommandCall&) {
    GameManager::GetInstance().EnterEncyclopediaPlay();
    return ActionChain::kRun;
}

ActionChain Relationship(const ActionCommandCall&) {
    GameManager::GetInstance().EnterRelationshipsPlay();
    return ActionChain::kRun;
}

ActionChain Village(const ActionCommandCall&) {
    if (ShowPendingRaidAppearance()) {
        return ActionChain::kRun;
    }
    GameManager& manager = GameManager::GetInstance();
    if (manager.IsBackButtonBlocked()) {
        manager.SetBackButtonBlocked(false);
    }
    manager.RequestVillageRefresh();
    Action::GoToVillage();
    return ActionChain::kRun;
}

ActionChain WorldMap(const ActionCommandCall&) {
    if (ShowPendingRaidAppearance()) {
        return ActionChain::kRun;
    }
    GameManager::GetInstance().SetBattleMode(kStoryBattleMode);
    Action::GoToWorldMap();
    return ActionChain::kRun;
}

// The returns that only name their target.
template <void (*Target)()> ActionChain ReturnTo(const ActionCommandCall&) {
    Target();
    return ActionChain::kRun;
}

constexpr ActionCommand kReturnCommands[] = {
    {"Go to battlefield try again.", &TryAgain},
    {"Go to battlefield next stage.", &NextStage},
    {"Go to battlefield post stage.", &PostStage},
    {"Go to battlefield end hero control.", &EndHeroControl},
    {"Go to battlefield end shop.", &EndShop},
    {"Go to encylopedia.", &Encyclopedia},
    {"Go to relationship.", &Relationship},
    {"Go to village.", &Village},
    {"Go to world map.", &WorldMap},
    {"Go to Raid UI.", &ReturnTo<&Action::GoToRaidUI>},
    {"Go to Raid Select UI.", &ReturnTo<&Action::GoToRaidSelectUI>},
    {"Go to limitless tower floor.", &ReturnTo<&Action::GoToLimitlessTowerFloor>},
    {"Go to secret dungeon.", &ReturnTo<&Action::GoToSecretDungeon>},
    {"Go to Visit Arena.", &ReturnTo<&Action::GoToVisitArena>},
    {"Go to Village and Arena Main.", &ReturnTo<&Action::GoToVillageAndArenaMain>},
    {"Go to Village and Arena and Deck.", &ReturnTo<&Action::GoToVillageAndArenaAndDeck>},
    {"Go to Village and Arena and Shop.", &ReturnTo<&Action::GoToVillageAndArenaAndShop>},
    {"Go to Village and Siege.", &ReturnTo<&Action::GoToVillageAndSiege>},
    {"Go to Friend Battle Retry.", &ReturnTo<&Action::GoToFriendBattleRetry>},
};

} // namespace ReturnCommandBodies
} // namespace

std::span<const ActionCommand> ReturnCommands() {
    return ReturnCommandBodies::kReturnCommands;
}

} // namespace Game
