#pragma once

#include "platform/ui/UIScrollView.h"
#include "sdk/payment/UIGameCoinPromotionItemView.h"

#include <cstdint>
#include <memory>
#include <vector>

class UIListView;

// What the list asks of its owner: the gap between items, the items and their number.
class UIListViewDataSource {
public:
    virtual ~UIListViewDataSource() = default;
    virtual double seperatorMarginWidthOfListView(UIListView& list) = 0;
    // listView:cellAtIndex: (null: no item for that index)
    virtual std::shared_ptr<UIGameCoinPromotionItemView> listViewCellAtIndex(UIListView& list,
                                                                             std::uint64_t index) = 0;
    virtual std::uint64_t cellCountOfListView(UIListView& list) = 0;
};

class UIListViewDeleate {
public:
    virtual ~UIListViewDeleate() = default;
    // listView:onSelectedAtIndex:
    virtual void listViewOnSelectedAtIndex(UIListView& list, std::uint64_t index) = 0;
};

// A scroll view stacking item views top to bottom in portrait and side by side in landscape. It sizes
// itself to show five items at first sight, four when any of them carries a promotion, and scrolls the
// rest. It is the delegate of its items; a tapped item's tag (its data-source index) is what it reports.
// Main thread only.
class UIListView : public Platform::UIScrollView, public UIGameCoinItemViewDelegate {
public:
    static constexpr double kEmptyPortraitWidth = 280.0;
    static constexpr double kEmptyPortraitHeight = 230.0;
    static constexpr double kEmptyLandscapeWidth = 402.0;
    static constexpr double kEmptyLandscapeHeight = 200.0;

    // initWithOrientation:
    static std::shared_ptr<UIListView> create(long orientation);
    explicit UIListView(long orientation);
    ~UIListView() override;

    // Discards the items, asks the data source for new ones and sizes the list for them.
    void reloadData();
    void setMaxBoundSize(const Platform::CGSize& size);
    const Platform::CGSize& maxSize() const { return m_maxSize; }
    // Fits the items to the list's width and sets the frame's size and the content size.
    void calcSizeByContent();
    // No item carries a promotion (also true without items).
    bool shouldShowMaxItemsOnFirstSight() const;
    void layoutSubviews() override;
    void onItemViewSizeChanged(UIGameCoinPromotionItemView& item) override;
    void onItemViewTapped(UIGameCoinPromotionItemView& item) override;

    long orientation() const { return m_orientation; }
    void setListViewDelegate(UIListViewDeleate* delegate) { m_listViewDelegate = delegate; }
    UIListViewDeleate* listViewDelegate() const { return m_listViewDelegate; }
    void setDatasource(UIListViewDataSource* datasource) { m_datasource = datasource; }
    UIListViewDataSource* datasource() const { return m_datasource; }
    const std::vector<std::shared_ptr<UIGameCoinPromotionItemView>>& cells() const { return m_cells; }
    void setCells(std::vector<std::shared_ptr<UIGameCoinPromotionItemView>> cells) {
        m_cells = std::move(cells);
    }

private:
    bool isPortrait() const;
    double separator();

    long m_orientation;
    Platform::CGSize m_maxSize;
    UIListViewDeleate* m_listViewDelegate = nullptr;
    UIListViewDataSource* m_datasource = nullptr;
    std::vector<std::shared_ptr<UIGameCoinPromotionItemView>> m_cells;
};
