/*
 * Leads from the selected row to its item's template, and from an item back to its row through the
 * uids kept for each row.
 */
#include "Game/data/mdb/GPMDBItemTemplate.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GPItem.h"
#include "Game/screens/UIInventoryItemScrollView.h"

namespace Game {

const GPMDBItemTemplate* UIInventoryItemScrollView::GetSelectedItemTemplate() const {
    const GPItem* item = GetSelectedItem();
    return item != nullptr ? GPMDBManager::GetInstance().FindItemTemplate(item->GetTemplateID()) : nullptr;
}

void UIInventoryItemScrollView::SetSelectedItem(const GPItem* item) {
    int row = -1;
    // A null item skips the loop, so the row stays -1.
    for (size_t k = 0; item != nullptr && k < rowItemUids.size(); ++k) {
        if (rowItemUids[k] == item->GetUID()) {
            row = static_cast<int>(k);
            break;
        }
    }
    SelectIndex(row);
}

} // namespace Game
