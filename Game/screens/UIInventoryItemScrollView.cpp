/*
 * Runs the inventory list's arrival and departure. Loading clears the type filter, picks the slot
 * to compare with, builds the rows, selects the first one and notes the item sort order in the
 * game manager. Unloading compares the order with that note to decide whether the server has to
 * hear of it.
 */
#include "Game/screens/UIInventoryItemScrollView.h"

#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GPInventory.h"
#include "Game/manager/GameManager.h"
#include "Game/session/ClientStateHelpers.h"
#include "Game/session/GCClientManager.h"
#include "Game/ui/triggers/ActionUI.h"

#include <string_view>

namespace Game {

namespace {

// The hero's slots in the order the item detail compares with them.
constexpr int kInventoryCompareSlotOrder[] = {1, 2, 4, 5, 3};
constexpr uint32_t kInventorySortLayoutUIId = 71;
constexpr uint32_t kInventoryFullSortLayoutUIId = 70;

} // namespace

UIInventoryItemScrollView::~UIInventoryItemScrollView() {
    ResetListState();
    UIScrollView::Reset();
}

const char* UIInventoryItemScrollView::GetTypeName() const {
    return "UIInventoryItemScrollView";
}

Engine::WeakPointerTo<UIView> UIInventoryItemScrollView::GetWeakPointer() {
    return Engine::WeakPointerTo<UIInventoryItemScrollView>(this);
}

Engine::PointerTo<UIView> UIInventoryItemScrollView::Copy() const {
    Engine::PointerTo<UIView> copy = CopyRaw();
    if (UIView* view = copy.Get()) {
        view->OnCopied();
    }
    return copy;
}

Engine::PointerTo<UIView> UIInventoryItemScrollView::CopyRaw() const {
    return Engine::PointerTo<UIInventoryItemScrollView>(const_cast<UIInventoryItemScrollView*>(this))
        .CopyRaw();
}

void UIInventoryItemScrollView::Reset() {
    ResetListState();
    UIScrollBarListView::Reset();
}

void UIInventoryItemScrollView::ChooseComparedSlot() {
    GameManager& manager = GameManager::GetInstance();
    const GCHero* hero = manager.GetSelectedHero();
    if (hero == nullptr) {
        return;
    }
    // The first worn slot in the order wins: a hero wearing only slots 3 and 5 gets 5. With
    // nothing worn it is slot 1, and without a selected hero the former choice stays.
    int slot = 1;
    for (const int candidate : kInventoryCompareSlotOrder) {
        if (hero->GetEquipItem(candidate) != nullptr) {
            slot = candidate;
            break;
        }
    }
    manager.SetSelectedEquipSlot(slot);
}

void UIInventoryItemScrollView::OpenSortOrderLayout() {
    // Zero means ascending. The full-inventory flag picks another layout and another target node,
    // so ascending opens 70 and places 62 with the flag, and opens 71 and places 60 without it.
    const bool descending = GetItemSortOrder() != 0;
    if (GameManager::GetInstance().GetButtonChainFields().inventoryFullFlag != 0) {
        Action::OpenUIFileById(kInventoryFullSortLayoutUIId, false);
        Action::SetUIFileToNodeById(descending ? 61 : 62, "inven_align_full");
    } else {
        Action::OpenUIFileById(kInventorySortLayoutUIId, false);
        Action::SetUIFileToNodeById(descending ? 59 : 60, "inven_align");
    }
    Action::CloseTopUIFile();
}

void UIInventoryItemScrollView::OnUINodeLoaded() {
    UIScrollView::OnUINodeLoaded();
    FindScrollBar();
    GameManager& manager = GameManager::GetInstance();
    // Has to come before Refresh, because IsShown reads this filter for each item.
    manager.SetInventoryTypeFilter(0);
    ChooseComparedSlot();
    Refresh();
    SelectIndex(0);
    HideScrollBar();
    // This is the loaded order that OnUINodeUnloaded compares with; writing it later than the load
    // would hide a change.
    manager.SetItemSortOrderValue(static_cast<uint8_t>(GetItemSortOrder()));
    OpenSortOrderLayout();
}

void UIInventoryItemScrollView::OnUINodeUnloaded() {
    // GetTypeName is virtual, so a derived list leaves here and does none of the work below.
    if (std::string_view(GetTypeName()) != "UIInventoryItemScrollView") {
        return;
    }
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (user != nullptr) {
        const uint32_t heroMode = GetHeroSortMode();
        const int heroOrder = GetHeroSortOrder();
        const int itemOrder = GetItemSortOrder();
        const bool loadedDescending = GameManager::GetInstance().GetItemSortOrderValue() != 0;
        // Both sides are reduced to zero or not zero, so only a switch of direction counts. The
        // hero mode and order go along because the request carries all three values.
        if (loadedDescending != (itemOrder != 0)) {
            SendRequest860(static_cast<uint8_t>(heroOrder), heroMode, static_cast<uint8_t>(itemOrder));
        }
        // The items are sorted again even when no request was sent.
        ResortItems();
    }
    Action::UpdateUIViewContents(false);
}

} // namespace Game
