#pragma once

#include "engine/ui/UIScrollView.h"

namespace Game {

// The raid shop's item list. Layout type name "Raid Shop ScrollView"; its content arrives with its screen.
class UIRaidShopScrollView : public UIScrollView {
public:
    static constexpr const char* kLayoutTypeName = "Raid Shop ScrollView";

    UIRaidShopScrollView() = default;
    UIRaidShopScrollView(const UIRaidShopScrollView&) = default;
    UIRaidShopScrollView& operator=(const UIRaidShopScrollView&) = default;
    ~UIRaidShopScrollView() override;

    const char* GetTypeName() const override;
    Engine::WeakPointerTo<UIView> GetWeakPointer() override;
    Engine::PointerTo<UIView> Copy() const override;
    Engine::PointerTo<UIView> CopyRaw() const override;

    // Raid crafting list
    // The crafting list built again from the current raid item state.
    void Refresh() { ++refreshCount; }
    int32_t refreshCount = 0;
};

} // namespace Game
