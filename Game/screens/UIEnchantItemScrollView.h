#pragma once

#include "engine/ui/UIScrollView.h"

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
};

} // namespace Game
