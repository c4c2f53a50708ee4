#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GPInventory.h"
#include "Game/screens/UIInventoryItemScrollView.h"
#include "Game/session/GCClientManager.h"

namespace Game {

// The list shows the inventory in its own order until its screen fills it otherwise.
GPItem* UIInventoryItemScrollView::GetSelectedItem() const {
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (user == nullptr || selectedEntry < 0) {
        return nullptr;
    }
    return user->GetInventory()->GetItem(selectedEntry);
}

} // namespace Game
