// Letter S: the order of the hero, item, mail and wild-card lists and the item type filters. Changes of
// the hero and item sort first record the settings in force, which the list views compare with when they
// close to save the change on the server.
#include "Game/data/records/GCLocalUser.h"
#include "Game/manager/GameManager.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/screens/UIEnchantItemScrollView.h"
#include "Game/screens/UIHeroCardEnchantVerticalScrollView.h"
#include "Game/screens/UIHeroCardVerticalScrollView.h"
#include "Game/screens/UIInventoryItemScrollView.h"
#include "Game/session/ClientStateHelpers.h"
#include "Game/session/GCClientManager.h"
#include "Game/social/Friend.h"
#include "Game/ui/commands/UIHandlerCommandTables.h"
#include "Game/ui/triggers/ActionUI.h"
#include "engine/core/StringUtil.h"

#include <string>

namespace Game {

namespace {
namespace CommandsSort {

constexpr uint32_t kSortFriendPlayType = 2;
// Sort index 0..7 picks the orders 1..8; the enchant screen sorts by grade.
constexpr uint32_t kSortHeroOrders[] = {1, 2, 3, 4, 5, 6, 7, 8};
constexpr uint32_t kSortEnchantHeroOrder = 6;
constexpr int kSortLargestTypeFilter = 4;
constexpr uint32_t kSortItemKindMode = 1;
constexpr uint32_t kSortWildCardsByLevel = 1;
constexpr uint32_t kSortWildCardsByGrade = 2;

// Line 0 as a number; `fallback` without a line.
int LineOrDefault(const ActionCommandCall& call, int fallback) {
    Engine::ArrayOf<std::string> lines = call.Lines();
    return lines.count == 0 ? fallback : Engine::StringToInt(lines[0]);
}

template <class View> void RefreshView(const Engine::PointerTo<View>& view) {
    if (view) {
        view->UpdateContent();
    }
}

// In the friend play the friend's deck list takes the sort, not the player's own heroes.
bool FriendDeckListOpen() {
    return PlayModuleManager::GetInstance().GetCurrentPlayType() == kSortFriendPlayType &&
           GameManager::GetInstance().FindUINode("friend_hero_deck_list");
}

void RecordSavedHeroDirection(uint8_t direction) {
    GameManager& manager = GameManager::GetInstance();
    manager.SetHeroSort(direction, manager.GetSavedHeroSortKind());
}

void RecordSavedHeroOrder(uint32_t order) {
    GameManager& manager = GameManager::GetInstance();
    manager.SetHeroSort(manager.GetSavedHeroSortOrder(), order);
}

// Sorts the user's heroes and keeps the setting; false without a user.
bool ApplyHeroSort(uint8_t direction, uint32_t order) {
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (user == nullptr) {
        return false;
    }
    user->ClearHeroFlags();
    user->SortHeroes(direction, order);
    user->SetHeroSort(direction, order);
    return true;
}

// The hero list shows the new order from its first card.
void RefreshHeroListFromTop() {
    const Engine::PointerTo<UIHeroCardVerticalScrollView> list =
        GameManager::GetInstance().GetHeroCardVerticalScrollView();
    if (list) {
        list->UpdateContent();
        list->ScrollToHeroIndex(0, true);
    }
}

ActionChain SortPresents(const ActionCommandCall& call) {
    Engine::ArrayOf<std::string> lines = call.Lines();
    if (lines.count == 0) {
        return ActionChain::kRun;
    }
    const int mode = Engine::StringToInt(lines[0]);
    if (mode >= 1 && mode <= 3) {
        PostLocalPacket871(static_cast<uint32_t>(mode));
    }
    return ActionChain::kRun;
}

ActionChain SortHeroesCommand(const ActionCommandCall& call) {
    const int index = LineOrDefault(call, 0);
    const uint32_t saved = GetHeroSortMode();
    RecordSavedHeroOrder(saved);
    const uint32_t order = index >= 0 && index <= 7 ? kSortHeroOrders[index] : saved;
    if (FriendDeckListOpen()) {
        GameManager::GetInstance().GetFriendState().FillFriendHeroDeck(static_cast<int>(order));
        return ActionChain::kRun;
    }
    if (ApplyHeroSort(static_cast<uint8_t>(GetHeroSortOrder()), order)) {
        RefreshHeroListFromTop();
    }
    return ActionChain::kRun;
}

ActionChain SetHeroSortingOrder(const ActionCommandCall& call) {
    if (FriendDeckListOpen()) {
        return ActionChain::kRun;
    }
    uint8_t direction = static_cast<uint8_t>(GetHeroSortOrder());
    RecordSavedHeroDirection(direction);
    Engine::ArrayOf<std::string> lines = call.Lines();
    if (lines.count > 0) {
        direction = Engine::StringToInt(lines[0]) != 0 ? 1 : 0;
    }
    const uint32_t order = GetHeroSortMode();
    RecordSavedHeroOrder(order);
    if (ApplyHeroSort(direction, order)) {
        RefreshHeroListFromTop();
    }
    return ActionChain::kRun;
}

// The enchant screen lists by grade; the saved record stays as it is and the list keeps its place.
ActionChain SetHeroSortingOrderEnchant(const ActionCommandCall& call) {
    const uint8_t direction = LineOrDefault(call, 0) != 0 ? 1 : 0;
    if (ApplyHeroSort(direction, kSortEnchantHeroOrder)) {
        RefreshView(GameManager::GetInstance().GetHeroCardEnchantVerticalScrollView());
    }
    return ActionChain::kRun;
}

// Values up to 4 are stored, negative ones too (the lists read those as no filter); the list refills in
// every case.
ActionChain SetInventorySortType(const ActionCommandCall& call) {
    const int filter = LineOrDefault(call, 0);
    GameManager& manager = GameManager::GetInstance();
    if (filter <= kSortLargestTypeFilter) {
        manager.SetInventoryTypeFilter(filter);
    }
    RefreshView(manager.GetInventoryItemScrollView());
    return ActionChain::kRun;
}

ActionChain SetEnchantInventorySortType(const ActionCommandCall& call) {
    const int filter = LineOrDefault(call, 0);
    GameManager& manager = GameManager::GetInstance();
    if (filter <= kSortLargestTypeFilter) {
        manager.SetEnchantItemTypeFilter(filter);
    }
    RefreshView(manager.GetItemEnchantScrollView());
    return ActionChain::kRun;
}

ActionChain SetItemSortingOrder(const ActionCommandCall& call) {
    GameManager& manager = GameManager::GetInstance();
    const uint8_t saved = static_cast<uint8_t>(GetItemSortOrder());
    manager.SetItemSortOrderValue(saved);
    Engine::ArrayOf<std::string> lines = call.Lines();
    const uint8_t order = lines.count == 0 ? saved : (Engine::StringToInt(lines[0]) != 0 ? 1 : 0);
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (user == nullptr) {
        return ActionChain::kRun;
    }
    GPInventory* inventory = user->GetInventory();
    inventory->SortItems(order, kSortItemKindMode, false);
    inventory->SetSortOrder(order);
    RefreshView(manager.GetInventoryItemScrollView());
    return ActionChain::kRun;
}

ActionChain ShowHeroesType(const ActionCommandCall&) {
    const Engine::PointerTo<UIHeroCardVerticalScrollView> list =
        GameManager::GetInstance().GetHeroCardVerticalScrollView();
    if (list) {
        list->SetElementFilter(!list->IsElementFilter());
        list->UpdateContent();
    }
    return ActionChain::kRun;
}

// The cards are sorted by the mode when the wild-card list fills; every open view fills again.
ActionChain SortFriendsHero(const ActionCommandCall& call) {
    const int value = LineOrDefault(call, 0);
    if (GCLocalUser* user = GCClientManager::GetInstance().GetUser()) {
        user->GetWildCards()->SetSortMode(value != 0 ? kSortWildCardsByLevel : kSortWildCardsByGrade);
    }
    RefreshUIViewContents(false);
    return ActionChain::kRun;
}

constexpr ActionCommand kSortCommands[] = {
    {"Sort presents.", &SortPresents},
    {"Sort heroes.", &SortHeroesCommand},
    {"Set hero sorting order.", &SetHeroSortingOrder},
    {"Set hero sorting order enchant.", &SetHeroSortingOrderEnchant},
    {"Set inventory sort type.", &SetInventorySortType},
    {"Set enchant inventory sort type.", &SetEnchantInventorySortType},
    {"Set item sorting order.", &SetItemSortingOrder},
    {"Show heroes type.", &ShowHeroesType},
    {"Sort friends hero.", &SortFriendsHero},
};

} // namespace CommandsSort
} // namespace

std::span<const ActionCommand> SortCommands() {
    return CommandsSort::kSortCommands;
}

} // namespace Game
