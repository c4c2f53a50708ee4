#include "Game/data/mdb/GPMDBItemTemplate.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GPInventory.h"
#include "Game/data/records/GPItem.h"
#include "Game/screens/UIInventoryItemScrollView.h"
#include "Game/session/GCClientManager.h"

namespace Game {

// Until the list keeps its own filtered rows, the selected entry counts the inventory's items in order.
GPItem* UIInventoryItemScrollView::GetSelectedItem() const {
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (user == nullptr || selectedEntry < 0 || selectedEntry >= user->GetInventory()->GetItemCount()) {
        return nullptr;
    }
    return user->GetInventory()->GetItem(selectedEntry);
}

const GPMDBItemTemplate* UIInventoryItemScrollView::GetSelectedItemTemplate() const {
    const GPItem* item = GetSelectedItem();
    return item != nullptr ? GPMDBManager::GetInstance().FindItemTemplate(item->GetTemplateID()) : nullptr;
}

} // namespace Game
