// Letters Q and R: quest tabs, removing a hero from the party, raid tabs and order, the random level-up,
// presents and quest rewards, the review check and the confirmed equipping of an item.
#include "Game/data/mdb/GPMDBItemTemplate.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/mdb/GPMDBStageRecords.h"
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GPItem.h"
#include "Game/data/rules/GPGameRule.h"
#include "Game/manager/GameManager.h"
#include "Game/manager/ManagerViewNodes.h"
#include "Game/plays/tutorial/Tutorial.h"
#include "Game/screens/UIHeroCardVerticalScrollView.h"
#include "Game/screens/UIInventoryItemScrollView.h"
#include "Game/screens/UIItemIcon.h"
#include "Game/screens/UIPostScrollView.h"
#include "Game/screens/UIQuestScrollView.h"
#include "Game/screens/UIRaidListScrollView.h"
#include "Game/session/ClientStateHelpers.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GameNetClient.h"
#include "Game/ui/commands/UIHandlerCommandTables.h"
#include "Game/ui/triggers/ActionUI.h"

namespace Game {

namespace {
namespace CommandsQR {

namespace Views = ManagerViews;

// Runs the button commands of these two letters: each handler reads its command's lines, checks
// the player, list or selection it needs, then changes a tab, opens a popup or sends a server
// request. Missing input usually just ends the handler with kRun, so the button's chain still goes
// on; kLeaveOut stops it. Claims share one state in GameManager, the pending rewards and the
// receive-all flag, which are reset before a claim is sent. Steps that span two buttons hand over
// through ButtonChainFields: a hero reward leaves its mail or quest ids there for the confirming
// button, and equipping reads the chosen slot from it.
constexpr const char* kFullHeroListPopup = "ux/ui_popup_full_select_hero.vyu";

// The view of the first node of that view type under the current scene's UI root.
template <class View> View* SceneViewOfType(const char* typeName) {
    // The result is null when the scene has no UI root, so callers test it before use; that is
    // also how they learn that the list they depend on is not on screen.
    const Engine::PointerTo<UINode> root = Views::SceneRoot();
    return root ? Views::ViewOf<View>(root->FindNodeByType(typeName, true)) : nullptr;
}

// Expects a first line to be there; commands that may come without one read the lines themselves
// and test the count.
int Line0AsInt(const ActionCommandCall& call) {
    Engine::ArrayOf<std::string> lines = call.Lines();
    return Engine::StringToInt(lines[0]);
}

ActionChain QuestSelectToTab(const ActionCommandCall& call) {
    GameManager& manager = GameManager::GetInstance();
    const int tab = Line0AsInt(call);
    // Pressing the tab already shown does nothing, which spares a rebuild of the view. The new tab
    // has to be stored before the refresh, since the refreshed contents are meant to show it.
    if (tab != manager.GetQuestTab()) {
        manager.SetQuestTab(tab);
        manager.SetQuestTabFlag(false);
        RefreshUIViewContents(false);
    }
    return ActionChain::kRun;
}

// Works like the quest tab above but keeps its own tab value, so changing one does not move the
// other; the quest tab flag is left as it is.
ActionChain QuestSelectToEventTab(const ActionCommandCall& call) {
    GameManager& manager = GameManager::GetInstance();
    const int tab = Line0AsInt(call);
    if (tab != manager.GetQuestEventTab()) {
        manager.SetQuestEventTab(tab);
        RefreshUIViewContents(false);
    }
    return ActionChain::kRun;
}

ActionChain RemoveHeroFromParty(const ActionCommandCall& call) {
    GameManager& manager = GameManager::GetInstance();
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (user == nullptr) {
        return ActionChain::kRun;
    }
    // Until tutorial flag 3 is set the command is refused with a message, before the popup is
    // closed and before the list is touched.
    if (user->GetTutorialFlags()[3] == 0) {
        manager.ShowMessageBox(403, "System", "new_tuto_ment_e_2");
        return ActionChain::kRun;
    }
    // Closes the UI file of the button that was pressed. This comes after the tutorial check, so a
    // refused press leaves that popup open, but before the list and hero checks, so it closes even
    // when no hero is selected.
    if (const Engine::PointerTo<UINode> node = call.Node()) {
        Action::CloseUIFile(node);
    }
    const Engine::PointerTo<UIHeroCardVerticalScrollView> list = manager.GetHeroCardVerticalScrollView();
    if (!list) {
        return ActionChain::kRun;
    }
    list->UpdateReplaceableDeckSlots(0);
    GCHero* hero = list->GetSelectedHero();
    if (hero == nullptr) {
        return ActionChain::kRun;
    }
    // A second tutorial guard: while flag 4 is unset, a starter hero stays in the party, and other
    // heroes may be removed. It needs the selected hero, so it can't be merged with the flag 3
    // check above.
    if (user->GetTutorialFlags()[4] == 0 && manager.GetTutorial().IsStarterHero(hero)) {
        manager.ShowMessageBox(403, "System", "new_tuto_ment_e_6");
        return ActionChain::kRun;
    }
    SendRequest840(hero->GetUID());
    return ActionChain::kRun;
}

ActionChain RaidSelectToTab(const ActionCommandCall& call) {
    Engine::ArrayOf<std::string> lines = call.Lines();
    if (lines.count == 0) {
        return ActionChain::kRun;
    }
    // The tab goes into the model first, so it is kept even when no raid list is on screen; a list
    // that exists is refreshed afterwards and can show the new tab.
    GameManager::GetInstance().GetRaidModel().SetListTab(Engine::StringToInt(lines[0]));
    if (const Engine::PointerTo<UIRaidListScrollView> list =
            GameManager::GetInstance().GetRaidListScrollView()) {
        list->Refresh();
    }
    return ActionChain::kRun;
}

// The order is stored as chosen; while the list gate is open the list asks again in place with a valid
// order (kind 1..4, direction 0/1).
ActionChain RaidSort(const ActionCommandCall& call) {
    Engine::ArrayOf<std::string> lines = call.Lines();
    if (lines.count == 0) {
        return ActionChain::kRun;
    }
    GameManager& manager = GameManager::GetInstance();
    const int kind = Engine::StringToInt(lines[0]);
    const int direction = Engine::StringToInt(lines[1]);
    manager.SetOptionRaidSort(kind);
    manager.SetOptionRaidIncrease(direction);
    RaidModel& raids = manager.GetRaidModel();
    // Only while the list gate is open: an in-place refresh closes it until the list view reopens it.
    if (raids.IsListRefreshAllowed()) {
        // Marked before the request goes out, so that the answer is handled as a refresh of the
        // list already shown.
        raids.SetRefreshInPlace(true);
        // Corrects the values stored above. Kind 9 with direction 5 ends up as kind 1 and
        // direction 1 here, while with the gate closed 9 and 5 stay stored as they came.
        if (kind < 1 || kind > 4) {
            manager.SetOptionRaidSort(1);
        }
        if (direction != 0 && direction != 1) {
            manager.SetOptionRaidIncrease(1);
        }
        raids.SetAcceptAllRaids(false);
        // Goes out last, once the order is valid and the flags are set; the order itself is not
        // among the arguments, so it has to be in the options by now.
        GameNetClient::GetInstance().SendRequest3400(100);
    }
    return ActionChain::kRun;
}

// The request is sent only with a hero selected, but the top popup closes either way.
ActionChain RandomLevelUp(const ActionCommandCall&) {
    if (const GCHero* hero = GameManager::GetInstance().GetSelectedHero()) {
        ::SendRequest2300(hero->GetUID());
    }
    Action::CloseTopUIFile();
    return ActionChain::kRun;
}

// Prepares a claim of one reward: drops what an earlier claim left pending and switches
// receive-all off, so that this claim isn't taken for a step of a receive-all run. Used for
// presents and quests alike.
void StartSingleReceive() {
    GameManager& manager = GameManager::GetInstance();
    manager.ClearPendingRewards();
    manager.SetReceiveAllActive(false);
}

ActionChain ReceiveAPresent(const ActionCommandCall&) {
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    UIPostScrollView* list = SceneViewOfType<UIPostScrollView>(UIPostScrollView::kLayoutTypeName);
    // The list numbers its entries from 1 and the mail box from 0, so entry 3 is mail 2. A mail
    // found also proves that the user exists, which the checks below rely on.
    GPMail* mail = list != nullptr && user != nullptr
                       ? user->GetMailBox()->GetMail(list->GetSelectedEntryNumber() - 1)
                       : nullptr;
    if (mail == nullptr) {
        return ActionChain::kRun;
    }
    GameManager& manager = GameManager::GetInstance();
    // For reason 50 the user's value 3 must cover the mail's reward 3. With 120 against 150 the
    // difference is -30, so error 11 is shown and the chain is left out; with 120 against 120 it
    // is 0 and the claim goes on.
    if (mail->GetReason() == 50 && mail->GetReward3() > 0 && user->GetUserValue3() - mail->GetReward3() < 0) {
        manager.ShowPostError(11);
        return ActionChain::kLeaveOut;
    }
    // Reward kind 7 is a hero the player picks. Nothing is claimed yet: with a full hero list the
    // popup says so, otherwise the selection opens and the mail id is kept for its confirming
    // button. The pending rewards are not reset on this path.
    if (mail->GetRewardKind() == 7) {
        if (GetHeroCount() >= GetHeroCapacity()) {
            Action::OpenUIFile(kFullHeroListPopup, false);
        } else {
            manager.OpenHeroControlSelect(mail->GetReward7(), "btn_select_hero_req");
            // The selection's confirmation claims this mail.
            manager.GetButtonChainFields().heroRewardMailId = mail->GetMailID();
        }
        return ActionChain::kRun;
    }
    StartSingleReceive();
    GameNetClient::GetInstance().SendRequest2510(mail->GetMailID(), 0);
    return ActionChain::kRun;
}

// Clearing and raising the flag come before the first request, so its answer already finds
// receive-all active and no old rewards mixed in.
ActionChain ReceiveAllPresents(const ActionCommandCall&) {
    GameManager& manager = GameManager::GetInstance();
    manager.ClearPendingRewards();
    manager.SetReceiveAllActive(true);
    manager.RequestNextMailReward();
    return ActionChain::kRun;
}

ActionChain ReviewSendCheck(const ActionCommandCall&) {
    GameNetClient::GetInstance().SendRequest3020();
    return ActionChain::kRun;
}

// Shared by the list button and the SP quest button. The receive state is reset even when the
// quest template turns out to be missing. Reward type 8 is a hero choice and only opens the
// selection; other types are claimed at once.
void ReceiveQuestReward(int questType, int questId) {
    StartSingleReceive();
    const GPMDBQuestTemplate* quest = GPMDBManager::GetInstance().FindQuestTemplate(questType, questId);
    if (quest == nullptr) {
        return;
    }
    if (quest->GetRewardType() == 8) {
        if (GetHeroCount() < GetHeroCapacity()) {
            GameManager& manager = GameManager::GetInstance();
            manager.OpenHeroControlSelect(static_cast<int>(quest->GetRewardValue()),
                                          "btn_select_hero_quest_req");
            // The selection's confirmation claims this quest.
            GameManager::ButtonChainFields& fields = manager.GetButtonChainFields();
            // Type and id identify the quest together, so both must be stored for the confirming
            // button.
            fields.pendingQuestType = questType;
            fields.pendingQuestId = questId;
        } else {
            Action::OpenUIFile(kFullHeroListPopup, false);
        }
        return;
    }
    // The request takes 16-bit values, so type and id must stay within 32767 to arrive unchanged.
    GameNetClient::GetInstance().SendRequest2030(static_cast<int16_t>(questType),
                                                 static_cast<int16_t>(questId), 0);
}

ActionChain ReceiveAQuestReward(const ActionCommandCall&) {
    UIQuestScrollView* list = SceneViewOfType<UIQuestScrollView>(UIQuestScrollView::kLayoutTypeName);
    if (list != nullptr) {
        // The list's quest id is passed as the quest type and its sub id as the quest id, the pair
        // by which the template is found.
        ReceiveQuestReward(list->GetSelectedQuestId(), list->GetSelectedQuestSubId());
    }
    return ActionChain::kRun;
}

ActionChain ReceiveASpQuestReward(const ActionCommandCall& call) {
    Engine::ArrayOf<std::string> lines = call.Lines();
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (lines.count == 0 || user == nullptr) {
        return ActionChain::kRun;
    }
    // The line holds a key into the user's own quests, not a template id; type and id are then
    // taken from the quest found. A quest the user doesn't have is passed over silently.
    if (const GPQuest* quest = user->GetQuests()->GetQuest(Engine::StringToInt(lines[0]))) {
        ReceiveQuestReward(quest->GetQuestType(), quest->GetQuestID());
    }
    return ActionChain::kRun;
}

// The quest twin of receiving all presents, with the same order: clear, raise the flag, then ask
// for the first reward.
ActionChain ReceiveAllQuestRewards(const ActionCommandCall&) {
    GameManager& manager = GameManager::GetInstance();
    manager.ClearPendingRewards();
    manager.SetReceiveAllActive(true);
    manager.RequestNextQuestReward();
    return ActionChain::kRun;
}

ActionChain ReceiveRubyConsumeReward(const ActionCommandCall& call) {
    // The view is looked up only to learn whether the event list is on screen, so the plain UIView
    // type is enough.
    if (SceneViewOfType<UIView>("RubyConsumeEvent ScrollView") == nullptr) {
        return ActionChain::kRun;
    }
    Engine::ArrayOf<std::string> lines = call.Lines();
    if (lines.count != 1) {
        return ActionChain::kRun;
    }
    // A step outside the seven has no threshold (-1) and is asked for; the server judges it.
    const int step = Engine::StringToInt(lines[0]);
    // A step is asked for once its threshold is reached, equality included: a threshold of 500
    // passes at 500 and fails at 499. The request carries the step as one byte, so -1 goes out as
    // 255.
    if (GPGameRule::GetInstance().GetRewardStepThreshold(step) <=
        GameManager::GetInstance().GetRubyConsumeEventId()) {
        GameNetClient::GetInstance().SendRequest3539(static_cast<uint8_t>(static_cast<int8_t>(step)));
    }
    return ActionChain::kRun;
}

// The hero slot a new item of that type takes for the chosen equip slot; 0 when none is compared.
int ComparedHeroSlot(int itemType, int equipSlot) {
    // Types 1 and 2 fit slots 1 and 4, type 3 fits slots 2 and 5, so the chosen slot counts only
    // if it suits the type: type 1 with slot 4 gives 4, type 1 with slot 2 gives 0. Types 4 to 7
    // have one fixed slot and ignore the choice.
    switch (itemType) {
    case 1:
    case 2:
        return equipSlot == 1 || equipSlot == 4 ? equipSlot : 0;
    case 3:
        return equipSlot == 2 || equipSlot == 5 ? equipSlot : 0;
    case 4:
        return 3;
    case 5:
    case 6:
    case 7:
        return 6;
    default:
        return 0;
    }
}

// Both the direct and the confirmed path end here, so the null checks for hero and item live in
// one place.
void SendEquip(const GCHero* hero, const GPItem* item, int equipSlot) {
    if (hero != nullptr && item != nullptr) {
        SendRequest880(hero->GetUID(), item->GetUID(), static_cast<uint32_t>(equipSlot), 0xFFFFFFFFu);
    }
}

// Equipping an item over a better worn one asks first (UI 340, whose button confirms with line 0 1).
ActionChain RealEquipItem(const ActionCommandCall& call) {
    // Must come first: the warning opened further down would otherwise be the top UI and be closed
    // again at once. On the confirmed call it is the warning itself that closes here.
    Action::CloseTopUIFile();
    const bool confirmed = Line0AsInt(call) != 0;
    GameManager& manager = GameManager::GetInstance();
    const Engine::PointerTo<UIInventoryItemScrollView> list = manager.GetInventoryItemScrollView();
    const GPItem* item = list ? list->GetSelectedItem() : nullptr;
    const GPMDBItemTemplate* itemTemplate =
        item != nullptr ? GPMDBManager::GetInstance().FindItemTemplate(item->GetTemplateID()) : nullptr;
    if (itemTemplate == nullptr) {
        return ActionChain::kRun;
    }
    const GCHero* hero = manager.GetSelectedHero();
    // The slot the equip button or the slot choice picked for this item, not the card the item screens
    // show: a weapon sent to the second slot must not land in the first.
    const int equipSlot = manager.GetButtonChainFields().equipKind;
    // The confirmed call skips the comparison and would otherwise open the same warning again. It
    // reads item, hero and slot afresh rather than from the warning, so these must not change
    // while the warning is open.
    if (confirmed) {
        SendEquip(hero, item, equipSlot);
        return ActionChain::kRun;
    }
    const int heroSlot = ComparedHeroSlot(itemTemplate->GetItemType(), equipSlot);
    const GPItem* worn = hero != nullptr && heroSlot != 0 ? hero->GetEquipItem(heroSlot) : nullptr;
    const GPMDBItemTemplate* wornTemplate =
        worn != nullptr ? GPMDBManager::GetInstance().FindItemTemplate(worn->GetTemplateID()) : nullptr;
    if (wornTemplate == nullptr) {
        return ActionChain::kRun;
    }
    // Only a strictly higher worn grade asks: worn 5 against new 4 opens the warning, worn 4
    // against new 4 is sent directly. The warning shows the new item, and nothing is sent until it
    // is confirmed.
    if (wornTemplate->GetGrade() > itemTemplate->GetGrade()) {
        const Engine::PointerTo<UINode> warning = Action::OpenUIFileById(340, false);
        if (const auto text = Views::Find(warning, "txt_change_item_real")) {
            text->SetText(Views::UIText("!error_1") + Engine::UTF8ToU32String(itemTemplate->GetName()));
        }
        if (UIItemIcon* icon = Views::ViewOf<UIItemIcon>(Views::Find(warning, "icon_item_change_real"))) {
            icon->SetGrade(itemTemplate->GetGrade());
            icon->SetIcon(itemTemplate->GetIconID());
            icon->SetItemType(itemTemplate->GetItemType());
        }
        return ActionChain::kRun;
    }
    SendEquip(hero, item, equipSlot);
    return ActionChain::kRun;
}

constexpr ActionCommand kQuestTabCommands[] = {
    {"Quest select to tab.", &QuestSelectToTab},
    {"Quest select to event tab.", &QuestSelectToEventTab},
};

// Several names can share a beginning, as with one present and all presents, so each entry holds
// the full name including the final dot.
constexpr ActionCommand kRewardRaidCommands[] = {
    {"Remove hero from party.", &RemoveHeroFromParty},
    {"Raid Select to tab.", &RaidSelectToTab},
    {"Raid Sort.", &RaidSort},
    {"Random level up.", &RandomLevelUp},
    {"Recieve a present.", &ReceiveAPresent},
    {"Recieve a present all.", &ReceiveAllPresents},
    {"Review Send Check.", &ReviewSendCheck},
    {"Recieve a quest reward.", &ReceiveAQuestReward},
    {"Recieve a SP quest reward.", &ReceiveASpQuestReward},
    {"Recieve a quest reward all.", &ReceiveAllQuestRewards},
    {"Recieve a RubyConsume reward.", &ReceiveRubyConsumeReward},
    {"Real equip item.", &RealEquipItem},
};

} // namespace CommandsQR
} // namespace

// The span points into a constexpr table at namespace scope, which lives as long as the program,
// so callers may keep it.
std::span<const ActionCommand> QuestTabCommands() {
    return CommandsQR::kQuestTabCommands;
}

std::span<const ActionCommand> RewardRaidCommands() {
    return CommandsQR::kRewardRaidCommands;
}

} // namespace Game
