/*
 * Ties the enchant material list to its screen's life cycle. Construction sorts the inventory
 * without refreshing other lists; loading clears the type filter, fills the rows and selects the
 * first one. Reset and destruction drop the list state and sort again, this time updating the open
 * inventory list. Unloading clears the chosen material and updates the open views.
 */
#include "Game/screens/UIEnchantItemScrollView.h"

#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GPInventory.h"
#include "Game/manager/GameManager.h"
#include "Game/screens/UIInventoryItemScrollView.h"
#include "Game/session/GCClientManager.h"
#include "Game/ui/triggers/ActionUI.h"
#include "engine/ui/UINode.h"

#include <string_view>

namespace Game {

UIEnchantItemScrollView::UIEnchantItemScrollView() {
    SortInventory(true);
}

UIEnchantItemScrollView::~UIEnchantItemScrollView() {
    ResetListState();
    UIScrollView::Reset();
    // The inventory goes back to its grouped order, and the inventory list shows it.
    SortInventory(false);
}

const char* UIEnchantItemScrollView::GetTypeName() const {
    return "UIEnchantItemScrollView";
}

Engine::WeakPointerTo<UIView> UIEnchantItemScrollView::GetWeakPointer() {
    return Engine::WeakPointerTo<UIEnchantItemScrollView>(this);
}

// OnCopied runs on the new view, not on this one, and is skipped when CopyRaw yields nothing.
Engine::PointerTo<UIView> UIEnchantItemScrollView::Copy() const {
    Engine::PointerTo<UIView> copy = CopyRaw();
    if (UIView* view = copy.Get()) {
        view->OnCopied();
    }
    return copy;
}

Engine::PointerTo<UIView> UIEnchantItemScrollView::CopyRaw() const {
    return Engine::PointerTo<UIEnchantItemScrollView>(const_cast<UIEnchantItemScrollView*>(this)).CopyRaw();
}

void UIEnchantItemScrollView::SortInventory(bool noRefresh) {
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (user == nullptr) {
        return;
    }
    GPInventory* inventory = user->GetInventory();
    inventory->SortItems(inventory->GetSortOrder(), inventory->GetSortMode(), noRefresh);
    if (!noRefresh) {
        const Engine::PointerTo<UIInventoryItemScrollView> list =
            GameManager::GetInstance().GetInventoryItemScrollView();
        if (UIInventoryItemScrollView* view = list.Get()) {
            view->UpdateContent();
        }
    }
}

void UIEnchantItemScrollView::Reset() {
    ResetListState();
    UIScrollBarListView::Reset();
    SortInventory(false);
}

void UIEnchantItemScrollView::OnUINodeLoaded() {
    UIScrollView::OnUINodeLoaded();
    FindScrollBar();
    // The filter goes to 0 before Refresh, which reads it: a value of 1 to 4 left from earlier
    // would hide the other item types.
    GameManager::GetInstance().SetEnchantItemTypeFilter(0);
    Refresh();
    SelectIndex(0);
    HideScrollBar();
}

void UIEnchantItemScrollView::OnUINodeUnloaded() {
    // The type name is virtual, so a subclass that reports another name skips this cleanup.
    if (std::string_view(GetTypeName()) != "UIEnchantItemScrollView") {
        return;
    }
    GameManager::GetInstance().ClearEnchantMaterialUid();
    Action::UpdateUIViewContents(false);
}

} // namespace Game
