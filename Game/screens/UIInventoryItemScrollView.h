#pragma once

#include "Game/screens/UIScrollBarListView.h"

#include <cstdint>
#include <vector>

class GPInventory;
class GPItem;
class GPMDBItemTemplate;

namespace Game {

// The inventory's item list. Layout type name "Inventory Item ScrollView". Lists the unworn items of the
// chosen tab and sort type in inventory order, one row each, with the held count, the limit and the
// add-slot button around it; leaving it saves a changed item sort order. Each row keeps its item's uid, so
// the selected row names the item it shows even when the inventory changed since the rows were built.
class UIInventoryItemScrollView : public UIScrollBarListView {
public:
    static constexpr const char* kLayoutTypeName = "Inventory Item ScrollView";
    static constexpr const char* kScrollBarName = "scrollbar_item";
    // From this many extra slots on the add-slot button goes.
    static constexpr int kMaxExtraItemSlots = 10;

    UIInventoryItemScrollView() = default;
    UIInventoryItemScrollView(const UIInventoryItemScrollView&) = default;
    UIInventoryItemScrollView& operator=(const UIInventoryItemScrollView&) = default;
    ~UIInventoryItemScrollView() override;

    const char* GetTypeName() const override;
    Engine::WeakPointerTo<UIView> GetWeakPointer() override;
    Engine::PointerTo<UIView> Copy() const override;
    Engine::PointerTo<UIView> CopyRaw() const override;
    void Reset() override;
    void OnUINodeLoaded() override;
    void OnUINodeUnloaded() override;
    void UpdateContent() override { Refresh(); }
    void Refresh(bool /*reset*/) override { Refresh(); }

    // Rebuilds the rows, the count text and the add-slot button, then the selection and the thumb.
    void Refresh();
    // Whether the list shows the item under the game manager's tab, entry and sort-type values.
    static bool IsShown(const GPItem* item);
    static bool IsJewelKind(int kind) { return kind == 5 || kind == 6 || kind == 7 || kind == 9; }

    // The item its selected row shows; null without a selection or once that item left the inventory.
    GPItem* GetSelectedItem() const;
    // The master-data template of the selected item; null when none.
    const GPMDBItemTemplate* GetSelectedItemTemplate() const;
    // Selects the row that shows the item; none (-1) when no row does.
    void SetSelectedItem(const GPItem* item);

    // The uid of each row's item, in row order.
    std::vector<uint64_t> rowItemUids;

protected:
    const char* GetScrollBarName() const override { return kScrollBarName; }
    bool OnListTap(float x, float y, bool baseResult) override { return SelectRowAt(x, y, baseResult); }
    bool HasTapSpeedGate() const override { return false; }
    bool HasTapBudget() const override { return false; }

private:
    void ChooseComparedSlot();
    void OpenSortOrderLayout();
};

} // namespace Game
