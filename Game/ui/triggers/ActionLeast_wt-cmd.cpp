// The battle entry operations as the battle entry commands need them: the client's deck and stamina check,
// its refusal layout, or the start request with the experience kept for the result screen.
#include "Game/manager/GameManager.h"
#include "Game/manager/ManagerViewNodes.h"
#include "Game/session/ClientStateHelpers.h"
#include "Game/ui/triggers/ActionBattleEntry.h"
#include "Game/ui/triggers/ActionUI.h"

namespace Game::Action {

namespace {

// The refusal layouts of the entry check's reasons 1 (a deck hero not ready), 2 (an empty deck) and 3
// (too little stamina); a stage without template counts as too little stamina.
void ShowEntryRefusal(int reason) {
    const uint32_t layout = reason == 1 ? 6 : reason == 2 ? 7 : 8;
    OpenUIFileById(layout, false);
    if (const Engine::PointerTo<UINode> button =
            ManagerViews::Find(ManagerViews::SceneRoot(), "btn_gotobattlefield")) {
        button->SetFlag(UINode::kFlagDisabled, false);
    }
}

} // namespace

void EnterStageBattle(uint32_t stageId) {
    GameManager& manager = GameManager::GetInstance();
    int reason = 0;
    if (!manager.CheckStageEntry(static_cast<int>(stageId), reason)) {
        ShowEntryRefusal(reason);
        return;
    }
    manager.SetBattleExpSnapshot(GetUserExp());
    SendRequest260(stageId);
}

void EnterWeekDungeonBattle(uint32_t stageId, uint32_t value) {
    GameManager& manager = GameManager::GetInstance();
    int reason = 0;
    if (!manager.CheckStageEntry(static_cast<int>(stageId), reason)) {
        ShowEntryRefusal(reason);
        return;
    }
    manager.SetBattleExpSnapshot(GetUserExp());
    SendRequest3070(stageId, value);
}

void EnterLimitlessTowerBattle(uint32_t floor) {
    GameManager& manager = GameManager::GetInstance();
    int reason = 0;
    if (!manager.CheckTowerEntry(static_cast<int>(floor), reason)) {
        ShowEntryRefusal(reason);
        return;
    }
    manager.SetBattleExpSnapshot(GetUserExp());
    SendRequest310(floor);
}

void EnterRaidBattle(uint32_t raidId, uint32_t value) {
    GameManager::GetInstance().SetBattleExpSnapshot(GetUserExp());
    SendRequest3406(raidId, value);
}

void VipSkipStage(uint32_t count) {
    if (count != 1 && count != 10) {
        return;
    }
    GameManager& manager = GameManager::GetInstance();
    manager.SetBattleExpSnapshot(GetUserExp());
    SendRequest302(manager.GetSelectedStageId(), count);
}

} // namespace Game::Action
