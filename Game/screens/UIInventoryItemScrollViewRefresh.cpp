// The inventory list's rows: which items it shows, the rows built for them and the texts around them.
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GPInventory.h"
#include "Game/data/records/GPItem.h"
#include "Game/manager/GameManager.h"
#include "Game/screens/UIInventoryItemScrollView.h"
#include "Game/session/GCClientManager.h"
#include "Game/ui/triggers/UIHandler.h"
#include "engine/core/StringUtil.h"
#include "engine/ui/UINode.h"

#include <string>

namespace Game {

namespace {

// The tab that lists just the kinds IsJewelKind accepts; tab 0 lists the others.
constexpr uint32_t kInventoryJewelTab = 1;

} // namespace

// Worn items are never listed. An unworn item of type 5 is hidden on tab 0 and listed on tab 1,
// while type 8 is the other way round.
bool UIInventoryItemScrollView::IsShown(const GPItem* item) {
    if (item == nullptr || item->GetEquipSlot() != 0) {
        return false;
    }
    GameManager& manager = GameManager::GetInstance();
    const int type = item->GetItemType();
    const uint32_t tab = manager.GetInventoryTab();
    // While the full-inventory flag is set, the split by tab is dropped and jewels stand beside
    // the rest.
    if (manager.GetButtonChainFields().inventoryFullFlag == 0) {
        if (tab == 0 && IsJewelKind(type)) {
            return false;
        }
        if (tab == kInventoryJewelTab && !IsJewelKind(type)) {
            return false;
        }
    }
    // Types 1 to 4 filter exactly, so 2 keeps only type 2; any other value, such as the 0 set on
    // loading, lets all types through. The jewel tab ignores the filter, which would otherwise
    // empty it.
    if (tab != kInventoryJewelTab) {
        const int sortType = manager.GetInventoryTypeFilter();
        if (sortType >= 1 && sortType <= 4 && type != sortType) {
            return false;
        }
    }
    return true;
}

void UIInventoryItemScrollView::Refresh() {
    RemoveRows();
    // Cleared together with the rows and filled once for each row added, so position k means the
    // same item in both. If the inventory holds a worn item and then B and C, B is row 0 and C is
    // row 1.
    rowItemUids.clear();
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    const GPInventory* inventory = user != nullptr ? user->GetInventory() : nullptr;
    if (inventory != nullptr) {
        const Engine::PointerTo<UIHandler>& handler = GameManager::GetInstance().GetUIHandler();
        // Looked up once: finding the hero list walks the whole UI tree.
        const GCHero* selectedHero = GameManager::GetInstance().GetSelectedHero();
        for (int i = 0; i < inventory->GetItemCount(); ++i) {
            const GPItem* item = inventory->GetItem(i);
            if (!IsShown(item)) {
                continue;
            }
            Engine::PointerTo<UINode> row = AppendRowCopy();
            // Without a row layout the row is a bare node: the list still counts and selects.
            if (!row) {
                row.Create();
                AppendRow(row);
            }
            row->UpdateViewContents();
            if (handler) {
                handler->FillItemInfo(row, static_cast<int>(item->GetTemplateID()), item->IsNew(),
                                      item->GetLevel(), selectedHero);
            }
            rowItemUids.push_back(item->GetUID());
        }
        if (const Engine::PointerTo<UINode> count = FindInScene("txt_inven_limit_count")) {
            // The count covers all unworn items, not just the rows the tab and filter let through,
            // in the form "35/50". The text is plain ASCII, so widening it character by character
            // is correct.
            const std::string text =
                std::to_string(inventory->CountUnequipped()) + "/" + std::to_string(inventory->GetLimit());
            count->SetText(UINode::UIString(text.begin(), text.end()));
        }
        if (const Engine::PointerTo<UINode> add = FindInScene("item_inven_add_btn")) {
            add->SetFlag(UINode::kFlagHidden, user->GetExtraItemSlotCount() >= kMaxExtraItemSlots);
        }
    }
    // Runs without a user too, when the list simply ends up empty.
    FinishRebuild();
}

GPItem* UIInventoryItemScrollView::GetSelectedItem() const {
    // The negative check comes first, because a cast of -1 to size_t would become a huge number.
    // The upper bound covers an index left from a longer list.
    if (selectedIndex < 0 || static_cast<size_t>(selectedIndex) >= rowItemUids.size()) {
        return nullptr;
    }
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    return user != nullptr ? user->GetInventory()->FindItem(rowItemUids[static_cast<size_t>(selectedIndex)])
                           : nullptr;
}

} // namespace Game
