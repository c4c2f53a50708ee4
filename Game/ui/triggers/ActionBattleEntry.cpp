/*
 * Checks on the client whether a battle may start, then either sends the entry request or opens a
 * refusal layout. Stage, week dungeon and tower entries leave the check to the game manager, which
 * hands back a reason number; the raid entry works out the same numbers itself from the raid deck
 * and stamina. Each mode has its own three layouts, picked by that number. The VIP skip follows
 * its own path, with allowance, rubies and stamina tested in turn. Whatever the next screens rely
 * on, such as the exp snapshot or deck mode, is stored before the request goes out.
 */
#include "Game/ui/triggers/ActionBattleEntry.h"

#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/mdb/GPMDBStageRecords.h"
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/manager/GameManager.h"
#include "Game/plays/RaidModel.h"
#include "Game/protocol/raid/GPPacketDataRaidClient.h"
#include "Game/session/ClientStateHelpers.h"
#include "Game/session/GCClientManager.h"
#include "Game/ui/triggers/ActionUI.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UINode.h"

namespace Game::Action {

namespace {

// The refusal layouts by reason 1 (a deck hero not ready), 2 (no deck hero), 3 (stamina).
constexpr uint32_t kStageRefusals[] = {6, 7, 8};
constexpr uint32_t kWeekDungeonRefusals[] = {9, 10, 11};
constexpr uint32_t kTowerRefusals[] = {12, 13, 14};
constexpr uint32_t kRaidRefusals[] = {15, 16, 17};
constexpr int kEntryRaidDeck = 4;
constexpr int kEntryRaidDeckSelectMode = 9;
constexpr uint32_t kVipSkipBenefit = 14;
constexpr int kVipSkipDailyCounter = 5;
constexpr uint32_t kVipSkipRefusal = 527;
constexpr uint32_t kStaminaRefusal = 8;

// Reasons count from 1 and the array from 0, so reason 2 of a stage opens layout 7. Any number
// outside 1 to 3, including the initial 0, opens nothing, which keeps the index in bounds.
void OpenRefusal(const uint32_t (&layouts)[3], int reason) {
    Scene* scene = GameManager::GetInstance().GetScene().Get();
    if (scene != nullptr && reason >= 1 && reason <= 3) {
        scene->OpenUIById(layouts[reason - 1], false, false);
    }
}

// The start button was disabled by its tap; a refusal lets it be pressed again.
void EnableStartButton() {
    Scene* scene = GameManager::GetInstance().GetScene().Get();
    UINode* root = scene != nullptr ? scene->GetUIRoot().Get() : nullptr;
    // A missing scene, root or button ends in an empty pointer, and nothing is changed.
    if (Engine::PointerTo<UINode> start =
            root != nullptr ? root->FindNode("btn_gotobattlefield", true) : Engine::PointerTo<UINode>()) {
        start->SetFlag(UINode::kFlagDisabled, false);
    }
}

// Keeps the user's exp as it stands before the battle. It must run before the entry request, since
// a later call could store exp that already includes the reward.
void StoreExpSnapshot() {
    if (const GCLocalUser* user = GCClientManager::GetInstance().GetUser()) {
        GameManager::GetInstance().SetBattleExpSnapshot(user->GetExp());
    }
}

// The flag tells a stage that costs nothing from one without a record; both return 0, so callers
// must test it before trusting the cost.
int StageStaminaCost(uint32_t stageId, bool& found) {
    const GPMDBStageTemplate* stage = GPMDBManager::GetInstance().FindStageTemplate(stageId);
    found = stage != nullptr;
    return stage != nullptr ? stage->GetStaminaCost() : 0;
}

} // namespace

void EnterStageBattle(uint32_t stageId) {
    GameManager& manager = GameManager::GetInstance();
    int reason = 0;
    // The check fills in the reason when it refuses; the reason is not read on a pass.
    if (manager.CheckStageEntry(static_cast<int>(stageId), reason)) {
        StoreExpSnapshot();
        manager.SetWildcardActive(0);
        SendRequest260(stageId);
        return;
    }
    if (manager.GetScene()) {
        OpenRefusal(kStageRefusals, reason);
        EnableStartButton();
    }
}

void EnterWeekDungeonBattle(uint32_t stageId, uint32_t value) {
    GameManager& manager = GameManager::GetInstance();
    int reason = 0;
    if (manager.CheckStageEntry(static_cast<int>(stageId), reason)) {
        SendRequest3070(stageId, value);
        return;
    }
    if (manager.GetScene()) {
        OpenRefusal(kWeekDungeonRefusals, reason);
        EnableStartButton();
    }
}

void EnterLimitlessTowerBattle(uint32_t floor) {
    int reason = 0;
    if (GameManager::GetInstance().CheckTowerEntry(static_cast<int>(floor), reason)) {
        StoreExpSnapshot();
        SendRequest310(floor);
        return;
    }
    OpenRefusal(kTowerRefusals, reason);
}

// Unlike the other entries, this one judges the deck here, and without a user it returns with no
// layout opened.
void EnterRaidBattle(uint32_t raidId, uint32_t value) {
    GameManager& manager = GameManager::GetInstance();
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (user == nullptr) {
        return;
    }
    int state = 0;
    const GPDeck* deck = user->GetDeck(kEntryRaidDeck);
    int counted = 0;
    bool notReady = false;
    // Walks the user's heroes and counts those with a slot in the raid deck. Without a deck the
    // loop never runs, the count stays 0 and the entry is refused as having no deck hero.
    for (int i = 0; i < GCUser::kMaxHeroes && deck != nullptr; ++i) {
        const GCHero* hero = user->GetHero(i);
        if (hero == nullptr || deck->GetHeroSlot(hero->GetUID()) == 0) {
            continue;
        }
        ++counted;
        // State 1 is the ready state; a single deck hero in another state is enough to set this.
        notReady = notReady || hero->GetHeroState() != 1;
    }
    state = counted == 0 ? 2 : (notReady ? 1 : 0);
    // Stamina comes first here. A raid without its record or stage has no cost: refused as for stamina.
    const GPPacketDataRaidClient* raid = manager.GetRaidModel().FindRaid(raidId);
    bool found = false;
    const int cost = raid != nullptr ? StageStaminaCost(raid->GetRaidStageID(), found) : 0;
    // Overwrites the deck's result: with an empty deck and too little stamina the player sees the
    // stamina layout, 17, and not 16.
    if (!found || user->GetStamina() < cost) {
        state = 3;
    }
    if (state == 0) {
        manager.SetDeckSelectMode(kEntryRaidDeckSelectMode);
        SendRequest3406(raidId, value);
        return;
    }
    OpenRefusal(kRaidRefusals, state);
}

void VipSkipStage(uint32_t count) {
    GameManager& manager = GameManager::GetInstance();
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (user == nullptr || count == 0) {
        return;
    }
    const uint32_t stageId = manager.GetSelectedStageId();
    const int grade = user->GetVipGrade();
    // Grades outside 1 to 10 get no free skips, and the table is not asked for them.
    const int allowance = grade >= 1 && grade <= 10
                              ? GPMDBManager::GetInstance().GetVipBenefitValue(kVipSkipBenefit, grade)
                              : 0;
    const int used = user->GetDailyCount(kVipSkipDailyCounter);
    const int64_t ruby = user->GetInventory()->GetRuby();
    // Only 1 and 10 are valid counts. Any other leaves 0 here, and the test before the request
    // then keeps it from being sent.
    const int multiplier = count == 1 ? 1 : (count == 10 ? 10 : 0);
    // A single skip without allowance left still goes on if the user holds at least 3 rubies.
    if (count == 1 && allowance - used <= 0 && ruby <= 2) {
        OpenUIFileById(kVipSkipRefusal, false);
        return;
    }
    bool found = false;
    // Ten skips need the stamina of all ten up front: a stage costing 6 asks for 60.
    const int needed = StageStaminaCost(stageId, found) * multiplier;
    if (!found || user->GetStamina() < needed) {
        if (Scene* scene = manager.GetScene().Get()) {
            scene->OpenUIById(kStaminaRefusal, false, false);
        }
        return;
    }
    StoreExpSnapshot();
    if (multiplier != 0) {
        SendRequest302(stageId, count);
    }
}

} // namespace Game::Action
