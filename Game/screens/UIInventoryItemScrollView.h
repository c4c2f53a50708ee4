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
    // Inventory tabs
    // Counts again the held items of the game manager's inventory tab: 1 the jewel kinds 5, 6, 7 and 9, 0
    // every other kind.
    void Refresh();
    static bool IsJewelKind(int kind) { return kind == 5 || kind == 6 || kind == 7 || kind == 9; }

    // View content: the master-data template of the selected item; null when none.
    const GPMDBItemTemplate* GetSelectedItemTemplate() const;
    int32_t selectedEntry = -1;
    int32_t shownItems = 0;

    // The item the list shows as selected; null while none is.
    GPItem* GetSelectedItem() const { return selectedItem; }
    void SetSelectedItem(GPItem* item) { selectedItem = item; }
    GPItem* selectedItem = nullptr;
};

} // namespace Game
