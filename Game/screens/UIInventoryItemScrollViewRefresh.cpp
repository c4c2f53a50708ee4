// The inventory list's tab filter over the held items.
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GPInventory.h"
#include "Game/data/records/GPItem.h"
#include "Game/manager/GameManager.h"
#include "Game/screens/UIInventoryItemScrollView.h"
#include "Game/session/GCClientManager.h"

namespace Game {

void UIInventoryItemScrollView::Refresh() {
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (user == nullptr) {
        return;
    }
    const bool jewels = GameManager::GetInstance().GetInventoryTab() == 1;
    const GPInventory* inventory = user->GetInventory();
    int shown = 0;
    for (int i = 0; i < inventory->GetItemCount(); ++i) {
        const GPItem* item = inventory->GetItem(i);
        if (item != nullptr && IsJewelKind(item->GetItemType()) == jewels) {
            ++shown;
        }
    }
    shownItems = shown;
}

} // namespace Game
