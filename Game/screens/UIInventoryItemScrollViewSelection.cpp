#include "Game/data/mdb/GPMDBItemTemplate.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GPItem.h"
#include "Game/screens/UIInventoryItemScrollView.h"

namespace Game {

const GPMDBItemTemplate* UIInventoryItemScrollView::GetSelectedItemTemplate() const {
    const GPItem* item = GetSelectedItem();
    return item != nullptr ? GPMDBManager::GetInstance().FindItemTemplate(item->GetTemplateID()) : nullptr;
}

} // namespace Game
