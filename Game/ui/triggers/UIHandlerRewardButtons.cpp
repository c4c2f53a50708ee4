// Reward, attendance, tower-list and hero-selection buttons of the continuation chain.
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/mdb/GPMDBStageRecords.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GPQuest.h"
#include "Game/data/records/GPQuestList.h"
#include "Game/manager/GameManager.h"
#include "Game/manager/ManagerViewNodes.h"
#include "Game/plays/BaseGamePlay.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/plays/RaidModel.h"
#include "Game/protocol/raid/GPPacketDataRaidClient.h"
#include "Game/screens/UILimitlessTowerScrollView.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GameNetClient.h"
#include "Game/ui/triggers/ActionUI.h"
#include "Game/ui/triggers/UIHandler.h"
#include "Game/ui/triggers/UIHandlerButtonBodies.h"
#include "engine/core/StringUtil.h"
#include "engine/ui/UINode.h"

#include <string>

namespace Game::ButtonBody {

namespace {

using ManagerViews::Find;
using ManagerViews::NodeRef;

// Handlers for reward, attendance, tower and hero-selection buttons that turn state held by
// GameManager and the local user into a layout to open or a request sent through GameNetClient. A
// hero choice takes several presses: GetReward can open the selection and leave its quest pending,
// SelectHero and its two siblings open a confirmation for the chosen hero, and a later handler
// closes both layouts and sends the claim. The choice and the pending quest type and id travel
// between those presses in GameManager, so a handler that resets them too early breaks the next
// one.
constexpr int16_t kHeroChoiceReward = 8;
constexpr uint32_t kRaidRewardType = 10;
constexpr uint32_t kRaidRewardRefusedUIId = 116;
// Both the number of day cells looked up in the board and the total from which the remaining days
// are counted.
constexpr int kAttendanceBoardDays = 28;
constexpr uint32_t kHeroConfirmUIId = 120;
constexpr uint32_t kLimitBoxConfirmUIId = 121;
constexpr uint32_t kLuckyBoxConfirmUIId = 122;
constexpr int kRaidCloseBattleMode = 2;

void SetDecimalText(const NodeRef& node, int value) {
    // Layouts may lack the text node, so an empty reference is skipped.
    if (node) {
        node->SetText(Engine::IntToU32String(value, 0));
    }
}

// The attendance board's layout by board kind; 0 for a kind without one.
uint32_t AttendanceBoardUIId(uint32_t kind) {
    // The layout ids run opposite to the kinds: kind 1 opens 119 and kind 3 opens 117.
    // AttendanceCheck takes the 0 of the default case as its signal to open nothing.
    switch (kind) {
    case 3:
        return 117;
    case 2:
        return 118;
    case 1:
        return 119;
    default:
        return 0;
    }
}

// Shared by all the quest claims here. Type and id are narrowed to 16 bits, so both must fit: an
// id of 40000 would go out as -25536. A heroId of 0 is what the claims without a hero choice pass.
void SendQuestReward(int32_t type, int32_t id, uint32_t heroId) {
    GameNetClient::GetInstance().SendRequest2030(static_cast<int16_t>(type), static_cast<int16_t>(id),
                                                 heroId);
}

// The chosen hero in a confirmation popup; the popup's root, empty when nothing opened.
NodeRef OpenHeroConfirmation(uint32_t uiId) {
    GameManager& manager = GameManager::GetInstance();
    // The hero is looked up before the layout opens, so a choice with no template leaves the
    // screen as it was.
    const GPMDBHeroTemplateS* hero =
        GPMDBManager::GetInstance().FindHeroTemplate(static_cast<uint32_t>(manager.GetSelectBoxChoice()));
    if (hero == nullptr) {
        return NodeRef();
    }
    const NodeRef root = Action::OpenUIFileById(uiId, false);
    if (root) {
        // The card is optional: a layout without select_deck still counts as opened and its root
        // is returned.
        if (const NodeRef card = Find(root, "select_deck")) {
            manager.FillHeroCard(card, hero);
        }
    }
    return root;
}

// Takes away the confirmation and the hero selection beneath it. It closes by position, not by id,
// so it must run while those two are the top layouts.
void CloseTwoLayouts() {
    Action::CloseTopUIFile();
    Action::CloseTopUIFile();
}

} // namespace

void GetReward(UIHandler&, const Node&, const Text&) {
    GameManager& manager = GameManager::GetInstance();
    GameManager::ButtonChainFields& fields = manager.GetButtonChainFields();
    // Copies, because the fields are a reference into GameManager and are zeroed at the end of
    // this method.
    const int32_t type = fields.pendingQuestType;
    const int32_t id = fields.pendingQuestId;
    // A single receive: its answer shows the rewards at once, even after a run that never ended.
    manager.ClearPendingRewards();
    // The reset of the receive state comes before the template lookup, so it happens even when the
    // quest turns out to be unknown.
    manager.SetReceiveAllActive(false);
    const GPMDBQuestTemplate* quest = GPMDBManager::GetInstance().FindQuestTemplate(type, id);
    if (quest == nullptr) {
        return;
    }
    if (quest->GetRewardType() == kHeroChoiceReward) {
        // The quest stays pending: the hero choice's confirmation claims it.
        manager.OpenHeroControlSelect(static_cast<int>(quest->GetRewardValue()),
                                      "btn_select_hero_quest_reward");
        return;
    }
    // No hero is involved on this path, so the claim goes out at once. Clearing the pending pair
    // afterwards keeps a second press from claiming the same quest through it.
    SendQuestReward(type, id, 0);
    manager.SetRewardRequestFlag();
    fields.pendingQuestType = 0;
    fields.pendingQuestId = 0;
}

void TowerSelection(UIHandler&, const Node&, const Text&) {
    const NodeRef root = ManagerViews::SceneRoot();
    // The list is found by its layout type, not by a node name. Without a scene root it stays
    // empty, and the view test below ends the handler.
    const NodeRef list =
        root ? root->FindNodeByType(UILimitlessTowerScrollView::kLayoutTypeName, true) : NodeRef();
    auto* view = ManagerViews::ViewOf<UILimitlessTowerScrollView>(list);
    if (view == nullptr) {
        return;
    }
    // Focus goes back to the entry that is already selected; the selection itself isn't changed
    // here.
    view->FocusEntry(view->GetSelectedIndex());
    GameManager::GetInstance().UpdateLimitlessTowerView(false);
}

void ReceiveAttain(UIHandler&, const Node&, const Text&) {
    GameManager& manager = GameManager::GetInstance();
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    GameManager::ButtonChainFields& fields = manager.GetButtonChainFields();
    // The quest comes from the user's own list by the stored index, and its type and id are read
    // from that record. The pending pair used by GetReward plays no part and is left alone.
    const GPQuest* quest = user != nullptr ? user->GetQuests()->GetQuest(fields.attainQuestIndex) : nullptr;
    if (quest == nullptr) {
        return;
    }
    // A single receive: its answer shows the rewards at once, even after a run that never ended.
    manager.ClearPendingRewards();
    manager.SetReceiveAllActive(false);
    manager.SetRewardRequestFlag();
    SendQuestReward(quest->GetQuestType(), quest->GetQuestID(), 0);
}

void RaidRewardReceive(UIHandler&, const Node&, const Text&) {
    const RaidModel& raids = GameManager::GetInstance().GetRaidModel();
    const uint32_t raidId = raids.GetSelectedRaidId();
    const GPPacketDataRaidClient* raid = raids.FindRaid(raidId);
    // Both a raid that is no longer found and one whose type isn't 10 fall through to the refusal
    // popup.
    if (raid != nullptr && raid->GetRaidType() == kRaidRewardType) {
        GameNetClient::GetInstance().SendRequest3419(raidId, raid->GetRaidUID());
        return;
    }
    Action::OpenUIFileById(kRaidRewardRefusedUIId, false);
}

void AttendanceCheck(UIHandler&, const Node&, const Text&) {
    GameManager& manager = GameManager::GetInstance();
    const GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (user == nullptr) {
        return;
    }
    const uint32_t uiId = AttendanceBoardUIId(user->GetAttendanceKind());
    if (uiId == 0) {
        return;
    }
    const int days = static_cast<int>(user->GetAttendanceValue());
    const NodeRef root = Action::OpenUIFileById(uiId, false);
    if (!root) {
        return;
    }
    // Both badges need messenger platform 0 and the normal server mode. Otherwise they are hidden
    // whatever the user's type is.
    const bool badges = manager.GetMessengerPlatform() == 0 && !manager.IsAlternateServerMode();
    const uint32_t vip = user->GetPeltaVipType();
    ManagerViews::Show(Find(root, "img_pelta_vip"), badges && vip == 1);
    ManagerViews::Show(Find(root, "img_pelta_svip"), badges && vip == 16);
    SetDecimalText(Find(root, "attendance_day_txt"), days);
    // With 5 days attended, the board shows 5 and 23 remaining.
    SetDecimalText(Find(root, "attendance_d-day_txt"), kAttendanceBoardDays - days);
    // Cells are named from day_1 to day_28. With 5 days attended, check_past shows on cells 1 to 5
    // and is hidden on 6 to 28; with 0 it is hidden on all of them.
    for (int n = 1; n <= kAttendanceBoardDays; ++n) {
        const NodeRef cell = Find(root, "day_" + std::to_string(n));
        const NodeRef past = Find(cell, "check_past");
        // A cell without a check_past node is left as the layout made it, its check_day mark
        // included.
        if (!past) {
            continue;
        }
        ManagerViews::Show(past, n <= days);
        ManagerViews::Show(Find(cell, "check_day"), false);
    }
}

void SelectHero(UIHandler&, const Node& node, const Text&) {
    const NodeRef root = OpenHeroConfirmation(kHeroConfirmUIId);
    if (!root) {
        return;
    }
    // The confirmation answers to the trigger of the reward kind the selection was opened for.
    if (const NodeRef confirm = Find(root, "btn_select_hero_req")) {
        // The action text of the pressed button becomes the name of the confirm button, so one
        // layout serves several reward kinds.
        confirm->SetName(Engine::WStringToString(node->GetActionText()));
    }
}

void SelectHeroLimit(UIHandler&, const Node&, const Text&) {
    OpenHeroConfirmation(kLimitBoxConfirmUIId);
}

void SelectHeroLuckyBox(UIHandler&, const Node&, const Text&) {
    OpenHeroConfirmation(kLuckyBoxConfirmUIId);
}

void SelectHeroLimitReq(UIHandler&, const Node&, const Text&) {
    const Engine::PointerTo<BaseGamePlay>& play = PlayModuleManager::GetInstance().GetCurrentPlay();
    // Read before the layouts close. Without a current play the time is 0, and the cast below
    // drops the fraction, so 12.9 is sent as 12.
    const double seconds = play ? play->GetPlayTime() : 0.0;
    const uint32_t playTime = static_cast<uint32_t>(static_cast<int32_t>(seconds));
    CloseTwoLayouts();
    // The choice is read after both layouts have closed, so closing a layout must not reset it.
    GameNetClient::GetInstance().SendRequest340(
        static_cast<uint32_t>(GameManager::GetInstance().GetSelectBoxChoice()), playTime);
}

void SelectHeroLuckyBoxReq(UIHandler&, const Node&, const Text&) {
    CloseTwoLayouts();
    GameManager& manager = GameManager::GetInstance();
    const GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    // The chosen hero is sent only while luckyBoxFlag is 0 and the user's lucky box state is 1. In
    // all other cases, a missing user included, the request still goes out with 0.
    const bool choiceCounts =
        manager.GetButtonChainFields().luckyBoxFlag == 0 && user != nullptr && user->GetLuckyBoxState() == 1;
    GameNetClient::GetInstance().SendRequest3300(
        choiceCounts ? static_cast<uint32_t>(manager.GetSelectBoxChoice()) : 0u);
}

void SelectHeroEventBoxReq(UIHandler&, const Node&, const Text&) {
    CloseTwoLayouts();
    GameNetClient::GetInstance().SendRequest3303(
        static_cast<uint32_t>(GameManager::GetInstance().GetSelectBoxChoice()));
}

void CloseRaid(UIHandler&, const Node&, const Text&) {
    GameManager::GetInstance().SetBattleMode(kRaidCloseBattleMode);
    Action::CloseTopUIFile();
}

void SelectHeroReq(UIHandler&, const Node&, const Text&) {
    GameManager& manager = GameManager::GetInstance();
    // A single receive: its answer shows the rewards at once, even after a run that never ended.
    manager.ClearPendingRewards();
    manager.SetReceiveAllActive(false);
    CloseTwoLayouts();
    // This reward is claimed by the mail id stored in the chain fields together with the chosen
    // hero, not by quest type and id.
    GameNetClient::GetInstance().SendRequest2510(manager.GetButtonChainFields().heroRewardMailId,
                                                 static_cast<uint32_t>(manager.GetSelectBoxChoice()));
}

void SelectHeroQuestReq(UIHandler&, const Node&, const Text&) {
    GameManager& manager = GameManager::GetInstance();
    const GameManager::ButtonChainFields& fields = manager.GetButtonChainFields();
    const uint32_t heroId = static_cast<uint32_t>(manager.GetSelectBoxChoice());
    const GPMDBManager& data = GPMDBManager::GetInstance();
    // Both the quest and the hero must have templates before anything closes. If either is
    // missing, the selection stays open and nothing is sent.
    if (data.FindQuestTemplate(fields.pendingQuestType, fields.pendingQuestId) == nullptr ||
        data.FindHeroTemplate(heroId) == nullptr) {
        return;
    }
    CloseTwoLayouts();
    SendQuestReward(fields.pendingQuestType, fields.pendingQuestId, heroId);
}

void SelectHeroQuestReward(UIHandler&, const Node&, const Text&) {
    GameManager& manager = GameManager::GetInstance();
    GameManager::ButtonChainFields& fields = manager.GetButtonChainFields();
    CloseTwoLayouts();
    // The pending pair that GetReward left in place is used here. It must be sent before it is
    // zeroed below, since fields refers to the live values.
    SendQuestReward(fields.pendingQuestType, fields.pendingQuestId,
                    static_cast<uint32_t>(manager.GetSelectBoxChoice()));
    manager.SetRewardRequestFlag();
    fields.pendingQuestType = 0;
    fields.pendingQuestId = 0;
}

} // namespace Game::ButtonBody
