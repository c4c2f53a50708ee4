// The event box reward button, the inventory tabs, the hero book's enchant arrows and the invite icons.
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/mdb/GPMDBSectionRecords.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GPInventory.h"
#include "Game/manager/GameManager.h"
#include "Game/manager/NativeBridge.h"
#include "Game/screens/UIInventoryItemScrollView.h"
#include "Game/session/ClientStateHelpers.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GameNetClient.h"
#include "Game/ui/triggers/ActionUI.h"
#include "Game/ui/triggers/NodeNameTriggers.h"
#include "Game/ui/triggers/UIHandler.h"

#include <string>

namespace Game {

namespace {

using EventBoxNode = Engine::PointerTo<UINode>;
using EventBoxText = std::basic_string<unsigned int>;

constexpr uint32_t kEventBoxMessageUIId = 403;
constexpr int kEventBoxRequestSlot = 0;
constexpr uint32_t kEventBoxRequestSeconds = 2;
constexpr int kEventBoxStaminaLimit = 950;
constexpr long long kEventBoxCurrencyLimit = 99999999;
constexpr int kEventBoxFameLimit = 300;
constexpr int16_t kHeroChoiceKind = 8;
constexpr uint32_t kHeroChoiceValue = 100000000;
constexpr int kEventBoxHeroSelectMode = 13;

// The first room test the reward could fail: a message key, or a layout to open; none when all pass.
struct EventBoxRefusal {
    const char* messageKey = nullptr;
    const char* layout = nullptr;
};

// The tests run in a fixed order and the first failure is the one reported, so a player with full
// stamina and a full hero list sees only the stamina message. Moving a test changes which refusal
// is shown.
EventBoxRefusal TestEventBoxRoom(GCLocalUser& user) {
    // The game manager's clock, on which the answers keep the box's time and the countdown reads it.
    if (static_cast<double>(user.GetEventBoxTime()) > GameManager::GetInstance().GetGameClock()) {
        return {"eResult_NotEventBoxTime", nullptr};
    }
    // The limit itself already refuses: 949 passes and 950 does not.
    if (GetStamina() >= kEventBoxStaminaLimit) {
        return {"eResult_FullStamina", nullptr};
    }
    if (user.GetHeroCount() >= GetHeroCapacity()) {
        return {nullptr, "ux/ui_popup_limittower_hero.vyu"};
    }
    const GPInventory& inventory = *user.GetInventory();
    if (!inventory.HasFreeSpace(1)) {
        return {nullptr, "ux/ui_popup_limittower_item.vyu"};
    }
    // The sum is made in 64 bits so that it cannot wrap, and it may equal the limit: 99989999 gold
    // passes, 99990000 is refused.
    if (static_cast<long long>(inventory.GetGold()) + 10000 > kEventBoxCurrencyLimit) {
        return {"eResult_FullMoney", nullptr};
    }
    if (static_cast<long long>(inventory.GetRuby()) + 10 > kEventBoxCurrencyLimit) {
        return {"eResult_FullCrystal", nullptr};
    }
    // Unlike the currency tests, reaching the limit refuses: 289 fame gives 299 and passes, 290
    // gives 300 and fails.
    if (user.GetFame() + 10 >= kEventBoxFameLimit) {
        return {"eResult_FullFame", nullptr};
    }
    return {};
}

// Walks the whole table and counts the rows that match in box id, kind and value together; null
// rows are skipped.
int CountHeroChoiceRows(uint32_t boxId) {
    int count = 0;
    for (const auto& [index, row] : GPMDBManager::GetInstance().GetSection34Table().GetMap()) {
        if (row != nullptr && row->GetBoxId() == boxId && row->GetKind() == kHeroChoiceKind &&
            row->GetValue() == kHeroChoiceValue) {
            ++count;
        }
    }
    return count;
}

void EventBoxReward(UIHandler&, const EventBoxNode&, const EventBoxText&) {
    GameManager& manager = GameManager::GetInstance();
    // Asked before anything else, so a press declined here shows no message and opens nothing.
    if (!manager.IsRequestAllowed(kEventBoxRequestSlot, kEventBoxRequestSeconds)) {
        return;
    }
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (user == nullptr) {
        return;
    }
    // A refusal carries either a message key or a layout, not both; with both null the reward goes
    // ahead.
    const EventBoxRefusal refusal = TestEventBoxRoom(*user);
    if (refusal.messageKey != nullptr) {
        manager.ShowMessageBox(kEventBoxMessageUIId, "System", refusal.messageKey);
        return;
    }
    if (refusal.layout != nullptr) {
        Action::OpenUIFile(refusal.layout, false);
        return;
    }
    const uint32_t boxId = user->GetEventBoxId();
    // A box id of zero ends the press silently, after the room tests have passed.
    if (boxId == 0) {
        return;
    }
    // A box with one hero-choice row lets the player pick the hero first.
    if (CountHeroChoiceRows(boxId) == 1) {
        // Only a count of exactly one opens the selection, and no request is sent from here in
        // that case. Zero, two or more rows send the request at once.
        manager.OpenHeroControlSelect(kEventBoxHeroSelectMode, "btn_select_hero_eventbox_req");
    } else {
        GameNetClient::GetInstance().SendRequest3303(0);
    }
}

template <int Tab> void InventoryTab(UIHandler&, const EventBoxNode&, const EventBoxText&) {
    GameManager& manager = GameManager::GetInstance();
    const Engine::PointerTo<UIInventoryItemScrollView> list = manager.GetInventoryItemScrollView();
    if (!list) {
        return;
    }
    // The tab is stored before the refresh, so the list is rebuilt with the new tab in place.
    // Without a list the stored tab stays as it was.
    manager.SetInventoryTab(Tab);
    list->Refresh();
}

constexpr int kHighestBookEnchant = 5;

// The book shows its hero again at the stored level, the portrait kept.
template <int Step> void EnchantArrow(UIHandler& handler, const EventBoxNode&, const EventBoxText&) {
    // The step is clamped to 0 through 5: up from 5 gives 6 and returns to 5, down from 0 gives -1
    // and returns to 0. The page is filled again even when the level did not change.
    int enchant = handler.heroBookEnchant + Step;
    if (enchant < 0) {
        enchant = 0;
    } else if (enchant > kHighestBookEnchant) {
        enchant = kHighestBookEnchant;
    }
    handler.heroBookEnchant = enchant;
    const Engine::PointerTo<UINode> book = handler.heroBookNode;
    handler.FillHeroBookPage(book, handler.heroBookHeroID, -1, 1, nullptr);
}

// The share report goes out (3510) when the shell reports the share's outcome.
void InviteIcon(UIHandler&, const EventBoxNode&, const EventBoxText&) {
    // The share details are stored before the native share starts, so they are in place when its
    // outcome arrives.
    GameManager::GetInstance().SetShareLog(3, 1, "");
    NativeShareInvite();
}

} // namespace

std::span<const NodeNameTrigger> EventBoxTabTriggers() {
    // The template argument carries what differs between paired names, the step or the tab, while
    // both invite icons share one action.
    static const NodeNameTrigger triggers[] = {
        {"enchant_arrow_down", &EnchantArrow<-1>},   {"enchant_arrow_up", &EnchantArrow<1>},
        {"event_mimic_reward_btn", &EventBoxReward}, {"invite_icon_ondri_1", &InviteIcon},
        {"invite_icon_ondri_2", &InviteIcon},        {"rbtn_item_tab", &InventoryTab<0>},
        {"rbtn_jewel_tab", &InventoryTab<1>},
    };
    return triggers;
}

} // namespace Game
