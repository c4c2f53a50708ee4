#pragma once

#include "engine/ui/UIScrollView.h"

class GPMDBCashItemTemplate;

namespace Game {

// The cash shop's item list. Layout type name "Shop ScrollView"; its content arrives with its screen.
class UIShopScrollView : public UIScrollView {
public:
    static constexpr const char* kLayoutTypeName = "Shop ScrollView";

    UIShopScrollView() = default;
    UIShopScrollView(const UIShopScrollView&) = default;
    UIShopScrollView& operator=(const UIShopScrollView&) = default;
    ~UIShopScrollView() override;

    const char* GetTypeName() const override;
    Engine::WeakPointerTo<UIView> GetWeakPointer() override;
    Engine::PointerTo<UIView> Copy() const override;
    Engine::PointerTo<UIView> CopyRaw() const override;

    // The cash item of the selection; null when nothing is selected.
    virtual const GPMDBCashItemTemplate* GetSelectedItem() const { return m_selectedItem; }
    void SetSelectedItem(const GPMDBCashItemTemplate* item) { m_selectedItem = item; }

private:
    const GPMDBCashItemTemplate* m_selectedItem = nullptr;
};

} // namespace Game
