#pragma once

#include "platform/ui/UIView.h"
#include "sdk/payment/UIGameCoinPromotionItemView.h"

#include <cstdint>
#include <memory>
#include <vector>

class UIListView;

class UIListViewDelegate {
public:
    virtual ~UIListViewDelegate() = default;
    virtual void listView(UIListView& list, std::uint64_t index) = 0;
};

// The panel's list of cells: it is their delegate; a tapped cell's tag is the index it reports.
class UIListView : public Platform::UIView, public UIGameCoinItemViewDelegate {
public:
    using Platform::UIView::UIView;

    void setDelegate(UIListViewDelegate* delegate) { m_delegate = delegate; }
    // Adds a cell (its tag is its index) below or beside the others.
    void addItem(const std::shared_ptr<UIGameCoinPromotionItemView>& item);
    void removeAllItems();
    void onItemViewSizeChanged(UIGameCoinPromotionItemView& item) override;
    void onItemViewTapped(UIGameCoinPromotionItemView& item) override;

private:
    UIListViewDelegate* m_delegate = nullptr;
    std::vector<std::shared_ptr<UIGameCoinPromotionItemView>> m_items;
};
