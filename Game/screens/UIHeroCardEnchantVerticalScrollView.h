#pragma once

#include "engine/ui/UIScrollView.h"

namespace Game {

// The hero list of the hero enchant screen. Layout type name "Hero Card Enchant Vertical ScrollView"; its
// content arrives with its screen.
class UIHeroCardEnchantVerticalScrollView : public UIScrollView {
public:
    static constexpr const char* kLayoutTypeName = "Hero Card Enchant Vertical ScrollView";

    UIHeroCardEnchantVerticalScrollView() = default;
    UIHeroCardEnchantVerticalScrollView(const UIHeroCardEnchantVerticalScrollView&) = default;
    UIHeroCardEnchantVerticalScrollView& operator=(const UIHeroCardEnchantVerticalScrollView&) = default;
    ~UIHeroCardEnchantVerticalScrollView() override;

    const char* GetTypeName() const override;
    Engine::WeakPointerTo<UIView> GetWeakPointer() override;
    Engine::PointerTo<UIView> Copy() const override;
    Engine::PointerTo<UIView> CopyRaw() const override;
};

} // namespace Game
