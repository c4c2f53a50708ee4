#pragma once

#include "engine/ui/UIScrollView.h"

class GPItem;

namespace Game {

// The item list of the item enchant screen. Layout type name "Item Enchant ScrollView"; its content arrives
// with its screen.
class UIEnchantItemScrollView : public UIScrollView {
public:
    static constexpr const char* kLayoutTypeName = "Item Enchant ScrollView";

    UIEnchantItemScrollView() = default;
    UIEnchantItemScrollView(const UIEnchantItemScrollView&) = default;
    UIEnchantItemScrollView& operator=(const UIEnchantItemScrollView&) = default;
    ~UIEnchantItemScrollView() override;

    const char* GetTypeName() const override;
    Engine::WeakPointerTo<UIView> GetWeakPointer() override;
    Engine::PointerTo<UIView> Copy() const override;
    Engine::PointerTo<UIView> CopyRaw() const override;

    // Every item cell of the list: "item_material_cancel" and "material_select" hidden,
    // "item_material_select" shown.
    void ResetMaterialMarks();

    // The picked entry (0 when none) and its item (null when none); Refill redraws the entries, with the
    // flag also the entry picked before.
    int GetSelectedEntry() const { return m_selectedEntry; }
    GPItem* GetSelectedItem() const { return m_selectedItem; }
    void SelectEntry(int entry, GPItem* item);
    void Refill(bool withPrevious);
    int GetRefillCount() const { return m_refillCount; }
    bool WasLastRefillWithPrevious() const { return m_lastRefillWithPrevious; }

private:
    int m_selectedEntry = 0;
    GPItem* m_selectedItem = nullptr;
    int m_refillCount = 0;
    bool m_lastRefillWithPrevious = false;
};

} // namespace Game
