#pragma once

#include "engine/ui/UIScrollView.h"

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
};

} // namespace Game
