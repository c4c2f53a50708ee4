#pragma once

#include "engine/ui/UIScrollView.h"

class GPItem;
class GPMDBItemTemplate;

namespace Game {

// The inventory's item list. Layout type name "Inventory Item ScrollView"; its content arrives with its
// screen.
class UIInventoryItemScrollView : public UIScrollView {
public:
    static constexpr const char* kLayoutTypeName = "Inventory Item ScrollView";

    UIInventoryItemScrollView() = default;
    UIInventoryItemScrollView(const UIInventoryItemScrollView&) = default;
    UIInventoryItemScrollView& operator=(const UIInventoryItemScrollView&) = default;
    ~UIInventoryItemScrollView() override;

    const char* GetTypeName() const override;
    Engine::WeakPointerTo<UIView> GetWeakPointer() override;
    Engine::PointerTo<UIView> Copy() const override;
    Engine::PointerTo<UIView> CopyRaw() const override;

    // The entry shown as selected; the items the list shows, kept by the screen that fills it.
    void SelectEntry(int index) { selectedEntry = index; }
    int CountShownItems() const { return shownItems; }

    // View content: the item at the selected entry and its master-data template; null when none.
    GPItem* GetSelectedItem() const;
    const GPMDBItemTemplate* GetSelectedItemTemplate() const;
    int32_t selectedEntry = -1;
    int32_t shownItems = 0;
};

} // namespace Game
