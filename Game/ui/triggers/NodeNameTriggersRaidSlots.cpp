// Raid screen buttons (raid list, hero-control decks, the raid item's cancel, finish and receive) and the
// hero and item slot purchases with the hero list's buttons.
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GPInventory.h"
#include "Game/data/rules/GPGameRule.h"
#include "Game/data/rules/GlobalWeight.h"
#include "Game/manager/GameManager.h"
#include "Game/plays/RaidModel.h"
#include "Game/screens/UIHeroCardVerticalScrollView.h"
#include "Game/screens/UIRaidShopScrollView.h"
#include "Game/session/ClientStateHelpers.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GameNetClient.h"
#include "Game/ui/triggers/ActionHubs.h"
#include "Game/ui/triggers/ActionUI.h"
#include "Game/ui/triggers/NodeNameTriggers.h"
#include "Game/ui/triggers/UIHandler.h"
#include "engine/core/StringUtil.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UINode.h"

#include <string>

namespace Game {

namespace {

using RaidSlotNode = Engine::PointerTo<UINode>;
using RaidSlotText = std::basic_string<unsigned int>;

// Runs the actions behind the raid and slot-expansion buttons and binds them to node names in two
// tables at the end. A tap reaches a handler through its table row; the handler reads what it
// needs from the game manager or the local user, then opens or closes layouts and sends requests.
// Checks that can refuse a tap, such as a missing user, a full inventory or too little currency,
// come before the request. The hero and item purchases share their code through templates over a
// constant description, so a change to one flow reaches both. The handlers keep no state of their
// own.
constexpr const char* kRaidLoadingLayout = "ux/item_enchant/ui_item_upgrade_loading.vyu";
// Two hours in seconds. It is passed to the game-constant lookup and used again when the value
// found is 0 or below.
constexpr int kDefaultMakingUnitSeconds = 7200;
constexpr int kMakingStepPrice = 10;

void RaidGoTo(UIHandler&, const RaidSlotNode&, const RaidSlotText&) {
    RaidModel& raid = GameManager::GetInstance().GetRaidModel();
    // Cleared before the request goes out, so the flag is already false when the answer arrives.
    raid.SetReopenSelectedRaid(false);
    raid.RequestRaidList();
}

void RaidResultCloseRefresh(UIHandler&, const RaidSlotNode&, const RaidSlotText&) {
    Action::CloseTopUIFile();
    // Looked up only after the top layout has closed; with no shop list present the pointer is
    // empty and the tap just closes the layout.
    if (const Engine::PointerTo<UIRaidShopScrollView> list =
            GameManager::GetInstance().GetRaidShopScrollView()) {
        list->Refresh();
    }
}

// One way to open hero control: the edit mode to store, the layout to show and the flag passed on
// when opening it.
struct HeroControlDeck {
    int deckEditMode;
    const char* layout;
    bool fullScreen;
};
// The row index and the edit mode are different numbers: the fourth row, index 3, stores mode 4.
// Reordering rows changes what the numbered buttons open.
constexpr HeroControlDeck kHeroControlDecks[] = {
    {0, "ux/ui_herocontrol.vyu", true},
    {1, "ux/mode_raid/ui_raid_selectdeck_herocontrl_1.vyu", false},
    {2, "ux/mode_raid/ui_raid_selectdeck_herocontrl_2.vyu", false},
    {4, "ux/mode_arena/ui_arena_selectdeck_herocontrl.vyu", false},
};

// The row index is a template argument because a trigger action is a plain function pointer with
// no room for extra data. Deck must be 0 to 3, the rows of the table.
template <int Deck> void RaidHeroControl(UIHandler&, const RaidSlotNode&, const RaidSlotText&) {
    const HeroControlDeck& deck = kHeroControlDecks[Deck];
    // The mode is stored before the layout opens, so code that runs during the opening already
    // reads the new value.
    GameManager::GetInstance().SetDeckEditMode(deck.deckEditMode);
    Action::OpenUIFile(deck.layout, deck.fullScreen);
}

void RaidItemCancel(UIHandler&, const RaidSlotNode& node, const RaidSlotText&) {
    // The node's action text carries the argument: its first line is the number to send, and
    // further lines are ignored.
    const Engine::ArrayOf<std::string> lines =
        UIHandler::SplitActionLines(Engine::WStringToString(node->GetActionText()));
    // Guards the read of lines[0]; with no lines there is nothing to cancel and no request is
    // sent.
    if (lines.count == 0) {
        return;
    }
    GameNetClient::GetInstance().SendRequest3429(static_cast<uint32_t>(Engine::StringToInt(lines[0])));
}

// The topaz price of finishing the raid item now: 10 per started unit of the remaining time.
int RaidFinishPrice(int remainSeconds) {
    int unit = GlobalWeight::GetGlobalWeight<int>(kDefaultMakingUnitSeconds,
                                                  static_cast<EGameConstDataContentType>(7), 0);
    // The price divides by the unit; a game constant of 0 or below would divide by nothing.
    if (unit <= 0) {
        unit = kDefaultMakingUnitSeconds;
    }
    // Rounds up without adding to remainSeconds, which could overflow. With a unit of 7200, 7200
    // seconds make 1 step and cost 10, 7201 make 2 and cost 20, and 0 seconds cost nothing.
    const int steps = remainSeconds / unit + (remainSeconds - remainSeconds / unit * unit > 0 ? 1 : 0);
    return kMakingStepPrice * steps;
}

// The loading layout stays up until the answer; it opens only once the request went out.
void SendRaidItemDecision(uint32_t mode) {
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (user == nullptr) {
        return;
    }
    // Mode 1 finishes the item now and mode 0 receives it; those are the two values the callers
    // pass.
    if (GameNetClient::GetInstance().SendRequest3422(user->GetItemMakingValue(),
                                                     static_cast<uint8_t>(mode))) {
        Action::OpenUIFileNoBack(kRaidLoadingLayout, false, false);
    }
}

void RaidItemFinishNow(UIHandler&, const RaidSlotNode&, const RaidSlotText&) {
    GameManager& manager = GameManager::GetInstance();
    // The price is worked out from the time remaining at the tap, before the layout closes.
    const int price = RaidFinishPrice(manager.GetRaidModel().GetItemMakingRemainSeconds());
    // Closes ahead of the user check, so the popup goes away even when there is no user to charge.
    Action::CloseTopUIFile();
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (user == nullptr) {
        return;
    }
    // The count is cast so that both sides are signed. Having exactly the price is enough, and a
    // price of 0 passes with no topaz at all.
    if (static_cast<int32_t>(user->GetInventory()->GetTopazCount()) >= price) {
        SendRaidItemDecision(1);
    } else {
        Action::OpenUIFile("ux/mode_raid/ui_popup_immediate_commit_fail.vyu", false);
    }
}

void RaidItemReceive(UIHandler&, const RaidSlotNode&, const RaidSlotText&) {
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (user == nullptr) {
        return;
    }
    // Checked before sending, so a full inventory shows its popup and leaves the item unclaimed.
    if (user->GetInventory()->GetFreeSpace() <= 0) {
        Action::OpenUIFile("ux/mode_raid/ui_popup_creat_item_fail_inven_full.vyu", false);
        return;
    }
    SendRaidItemDecision(0);
}

// The two slot families: heroes from 99, items from 50, five slots a step.
struct SlotFamily {
    // A plain function without arguments that returns the family's present slot capacity.
    int (*capacity)();
    // Highest number of steps already bought at which one more is still sent. 19 therefore allows
    // 20 hero steps, or 100 slots, and 9 allows 10 item steps, or 50 slots.
    int lastAllowedSteps;
    const char* popup;
    // This and the next two are names of nodes inside the popup, filled with the present capacity,
    // the capacity after the purchase and the price.
    const char* nowNode;
    const char* nextNode;
    const char* priceNode;
    const char* noRubyPopup;
    // Chooses the hero or the item side wherever the two differ by call: the count, the price and
    // the request.
    bool heroes;
};
// Passed to the templates by reference, which needs an object with static storage; a local
// constant would not compile there.
constexpr SlotFamily kHeroSlots = {&GetHeroCapacity,
                                   19,
                                   "ux/extra_slot/ui_popup_extra_hero_slot.vyu",
                                   "num_now_hero_slot_count",
                                   "num_next_hero_slot_count",
                                   "txt_extra_hero_slot_buy",
                                   "ux/extra_slot/ui_popup_extra_hero_slot_fail_no_ruby.vyu",
                                   true};
// Same field order as the hero family. The initialisers are positional, so a new field must be
// added at the same place in both.
constexpr SlotFamily kItemSlots = {&GetItemCapacity,
                                   9,
                                   "ux/extra_slot/ui_popup_extra_item_slot.vyu",
                                   "num_now_item_slot_count",
                                   "num_next_item_slot_count",
                                   "txt_extra_item_slot_buy",
                                   "ux/extra_slot/ui_popup_extra_item_slot_fail_no_ruby.vyu",
                                   false};

// The result counts steps of five slots, not slots: one is added to it to get the next step's
// price.
int BoughtSteps(const GCLocalUser& user, const SlotFamily& family) {
    return family.heroes ? user.GetExtraHeroSlotCount() : user.GetExtraItemSlotCount();
}

// The price of the step after n bought, the step number kept to a byte as the rules table takes it.
int NextStepPrice(int bought, const SlotFamily& family) {
    // The mask wraps 255 bought to step 0. Within the purchase limits the step stays at 20 or
    // below, so the value passes unchanged.
    const int step = (bought + 1) & 0xFF;
    const GPGameRule& rule = GPGameRule::GetInstance();
    return family.heroes ? rule.GetExtraHeroSlotPrice(step) : rule.GetExtraItemSlotPrice(step);
}

// Writes a number into a named node below root. A layout without that node is left as it is, with
// no error.
void SetNumberText(const RaidSlotNode& root, const char* name, int value) {
    if (const RaidSlotNode node = root->FindNode(name, true)) {
        node->SetText(Engine::StringToU32String(std::to_string(value)));
    }
}

template <const SlotFamily& Family>
void SlotPurchasePopup(UIHandler&, const RaidSlotNode&, const RaidSlotText&) {
    // The popup opens before the user is checked, so without a user it still appears, but its
    // numbers are not filled in.
    const RaidSlotNode popup = Action::OpenUIFile(Family.popup, false);
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (!popup || user == nullptr) {
        return;
    }
    const int bought = BoughtSteps(*user, Family);
    const int now = Family.capacity();
    SetNumberText(popup, Family.nowNode, now);
    // Adds one step of five to the capacity; this has to agree with the step size the slots are
    // really sold in.
    SetNumberText(popup, Family.nextNode, now + 5);
    SetNumberText(popup, Family.priceNode, NextStepPrice(bought, Family));
}

// Confirms the purchase the popup offered. The step count and price are read afresh here, not
// taken from the popup's texts.
template <const SlotFamily& Family>
void SlotPurchaseConfirm(UIHandler&, const RaidSlotNode&, const RaidSlotText&) {
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (user == nullptr) {
        return;
    }
    const int bought = BoughtSteps(*user, Family);
    // At the limit the tap does nothing: with 20 hero steps bought, 20 > 19 returns and the popup
    // stays open.
    if (bought > Family.lastAllowedSteps) {
        return;
    }
    // Having exactly the price in rubies is enough.
    if (NextStepPrice(bought, Family) <= GetRuby()) {
        Action::CloseTopUIFile();
        // Neither request carries a step or a price; the choice of request alone tells heroes from
        // items.
        if (Family.heroes) {
            GameNetClient::GetInstance().SendRequest3438();
        } else {
            GameNetClient::GetInstance().SendRequest3435();
        }
    } else {
        // The purchase popup is not closed on this path; the refusal opens after it.
        Action::OpenUIFile(Family.noRubyPopup, false);
    }
}

// Closing a hero popup fills the attendance event that waited for it, once.
void HeroPopupClose(UIHandler&, const RaidSlotNode&, const RaidSlotText&) {
    Action::CloseTopUIFile();
    GameManager& manager = GameManager::GetInstance();
    if (!manager.IsAttendancePopupPending()) {
        return;
    }
    // Read before the pending state is cleared at the end of the function.
    const int questType = manager.GetPendingAttendanceQuestType();
    // Both title calls are arguments of one call, and C++ does not fix which runs first, so
    // neither may depend on the other.
    manager.ShowAttendanceCheckEvent(questType, manager.SetAttendanceQuestTitles(questType, true),
                                     manager.SetAttendanceQuestTitles(questType, false), true);
    // Without this, the next hero popup closed would show the same event again.
    manager.ClearPendingAttendancePopup();
}

// Passes 0 to the hero list's deck-slot update; with no list present the tap has no effect.
void HeroRemoveAll(UIHandler&, const RaidSlotNode&, const RaidSlotText&) {
    if (const Engine::PointerTo<UIHeroCardVerticalScrollView> list =
            GameManager::GetInstance().GetHeroCardVerticalScrollView()) {
        list->UpdateReplaceableDeckSlots(0);
    }
}

constexpr int kRandomRemainCountMode = 3;

// Finds the hero list by walking from the scene to its UI root, to the node of the list's layout
// type and to that node's view. A missing link leaves an empty pointer, so the tap ends quietly.
void RandomLevelRemainCount(UIHandler&, const RaidSlotNode&, const RaidSlotText&) {
    GameManager& manager = GameManager::GetInstance();
    Scene* scene = manager.GetScene().Get();
    const RaidSlotNode root = scene != nullptr ? scene->GetUIRoot() : RaidSlotNode();
    const RaidSlotNode listNode =
        root ? root->FindNodeByType(UIHeroCardVerticalScrollView::kLayoutTypeName, true) : RaidSlotNode();
    // The cast gives null when the node's view is of another type, which the next check treats
    // like no list.
    auto* list = listNode ? dynamic_cast<UIHeroCardVerticalScrollView*>(listNode->GetView().Get()) : nullptr;
    // The texts are updated only while a hero is selected in the list.
    if (list != nullptr && list->GetSelectedHero() != nullptr) {
        manager.UpdateRemainCountTexts(kRandomRemainCountMode);
    }
}

} // namespace

// Two names share RaidGoTo. The button without a number uses deck row 0, and 1 to 3 use the row of
// their number.
std::span<const NodeNameTrigger> RaidTriggers() {
    static const NodeNameTrigger triggers[] = {
        {"raid_btn_vil_go_to", &RaidGoTo},
        {"raid_rare_btn_vil_go_to", &RaidGoTo},
        {"raid_result_close_refresh", &RaidResultCloseRefresh},
        {"raid_btn_herocontrol", &RaidHeroControl<0>},
        {"raid_btn_herocontrol1", &RaidHeroControl<1>},
        {"raid_btn_herocontrol2", &RaidHeroControl<2>},
        {"raid_btn_herocontrol3", &RaidHeroControl<3>},
        {"raid_decide_item_made_cancel", &RaidItemCancel},
        {"raid_decide_item_made_immediately", &RaidItemFinishNow},
        {"raid_decide_item_receive", &RaidItemReceive},
    };
    return triggers;
}

// Each family appears twice, for the popup and its confirmation; both rows must name the same
// family, or the popup would show one price and the purchase use another.
std::span<const NodeNameTrigger> SlotExpansionTriggers() {
    static const NodeNameTrigger triggers[] = {
        {"hero_inven_add_btn", &SlotPurchasePopup<kHeroSlots>},
        {"hero_close_btn", &HeroPopupClose},
        {"hero_inven_add_req", &SlotPurchaseConfirm<kHeroSlots>},
        {"hero_remove_all", &HeroRemoveAll},
        {"item_inven_add_btn", &SlotPurchasePopup<kItemSlots>},
        {"item_inven_add_req", &SlotPurchaseConfirm<kItemSlots>},
        {"random_level_btn", &RandomLevelRemainCount},
    };
    return triggers;
}

} // namespace Game
