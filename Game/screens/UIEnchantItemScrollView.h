#pragma once

#include "Game/screens/UIScrollBarListView.h"

#include <cstdint>
#include <vector>

class GPItem;
class GPMDBItemTemplate;

namespace Game {

// The material list of the item enchant screen. Layout type name "Item Enchant ScrollView". Lists the
// inventory items that may feed the enchant base, one row each with its enchant, upgrade or evolution
// button; the player picks one row as the material, switches to another or lifts it again. Each row keeps
// its item's uid, so the selected row names the item it shows and a rebuild finds the material's row again.
class UIEnchantItemScrollView : public UIScrollBarListView {
public:
    static constexpr const char* kLayoutTypeName = "Item Enchant ScrollView";
    static constexpr const char* kScrollBarName = "scrollbar_item";

    UIEnchantItemScrollView();
    UIEnchantItemScrollView(const UIEnchantItemScrollView&) = default;
    UIEnchantItemScrollView& operator=(const UIEnchantItemScrollView&) = default;
    ~UIEnchantItemScrollView() override;

    const char* GetTypeName() const override;
    Engine::WeakPointerTo<UIView> GetWeakPointer() override;
    Engine::PointerTo<UIView> Copy() const override;
    Engine::PointerTo<UIView> CopyRaw() const override;
    void Reset() override;
    void OnUINodeLoaded() override;
    void OnUINodeUnloaded() override;
    void UpdateContent() override { Refresh(); }
    void Refresh(bool /*reset*/) override { Refresh(); }

    // Rebuilds the rows of the offered items with their buttons, then the selection and the thumb.
    void Refresh();
    // Whether the item may feed the base of that template and uid under the sort type.
    static bool IsOffered(const GPItem* item, const GPMDBItemTemplate& base, uint64_t baseUid, int sortType);
    // The item its selected row shows; null without a selection or once that item left the inventory.
    GPItem* GetSelectedItem() const;
    // Row number (1 for the first row) of the selected row; 0 without one.
    int GetSelectedRowNumber() const;
    // Shows the material state on the material row; with clearPrevious the row picked before returns to
    // the unselected state.
    void UpdateMaterialMarks(bool clearPrevious);
    // Every row in the unselected material state.
    void ResetMaterialMarks();
    // Sorts the inventory by its saved settings; unless noRefresh, the open inventory list follows.
    static void SortInventory(bool noRefresh);

    // The uid of each row's item, in row order.
    std::vector<uint64_t> rowItemUids;

protected:
    const char* GetScrollBarName() const override { return kScrollBarName; }
    bool OnListTap(float x, float y, bool baseResult) override { return SelectRowAt(x, y, baseResult); }
    bool HasTapSpeedGate() const override { return false; }
    bool HasTapBudget() const override { return false; }

private:
    void SetRowMaterialState(const Engine::PointerTo<UINode>& row, bool selected);
};

} // namespace Game
