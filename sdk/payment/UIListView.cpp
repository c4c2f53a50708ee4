/*
 * Stacks payment item views into a list and sizes that list from their measured frames. reloadData
 * drops the old cells, pulls new ones from the data source and hands over to calcSizeByContent,
 * which gives the cells a width, measures them and derives the frame and content size.
 * layoutSubviews then only positions them, one after another, with the sizes they already have.
 * The cells call back into the list as their delegate: a size change in one repeats the whole
 * calculation, and a tap is passed on to the list's own delegate.
 */
#include "sdk/payment/UIListView.h"

#include <algorithm>

std::shared_ptr<UIListView> UIListView::create(long orientation) {
    return std::make_shared<UIListView>(orientation);
}

UIListView::UIListView(long orientation) : m_orientation(orientation) {}

// Cells are shared and may outlive the list, so the delegate set in reloadData is cleared here;
// otherwise a surviving cell could call into a destroyed list.
UIListView::~UIListView() {
    for (const auto& cell : m_cells) {
        cell->setDelegate(nullptr);
    }
}

bool UIListView::isPortrait() const {
    return Platform::IsPortraitOrientation(m_orientation);
}

double UIListView::separator() {
    return m_datasource != nullptr ? m_datasource->seperatorMarginWidthOfListView(*this) : 0.0;
}

void UIListView::reloadData() {
    for (const auto& cell : m_cells) {
        cell->setDelegate(nullptr);
        cell->removeFromSuperview();
    }
    m_cells.clear();
    const std::uint64_t count = m_datasource != nullptr ? m_datasource->cellCountOfListView(*this) : 0;
    // With nothing to list, the origin is kept and a fixed size is set for the orientation, where
    // calcSizeByContent would shrink the frame to 0 × 0.
    if (count == 0) {
        const Platform::CGPoint origin = frame().origin;
        if (isPortrait()) {
            setFrame({origin.x, origin.y, kEmptyPortraitWidth, kEmptyPortraitHeight});
        } else {
            setFrame({origin.x, origin.y, kEmptyLandscapeWidth, kEmptyLandscapeHeight});
        }
        return;
    }
    for (std::uint64_t i = 0; i < count; ++i) {
        std::shared_ptr<UIGameCoinPromotionItemView> cell = m_datasource->listViewCellAtIndex(*this, i);
        if (cell == nullptr) {
            continue;
        }
        m_cells.push_back(cell);
        // The tag keeps the data-source index, not the position in m_cells: if index 1 of 3 yields
        // null, the two cells kept carry tags 0 and 2.
        cell->setTag(static_cast<long>(i));
        cell->setDelegate(this);
        addSubview(cell);
    }
    calcSizeByContent();
}

void UIListView::setMaxBoundSize(const Platform::CGSize& size) {
    m_maxSize = size;
    calcSizeByContent();
}

bool UIListView::shouldShowMaxItemsOnFirstSight() const {
    return std::none_of(m_cells.begin(), m_cells.end(),
                        [](const auto& cell) { return cell->hasPromotion(); });
}

void UIListView::calcSizeByContent() {
    const Platform::CGPoint origin = frame().origin;
    const std::size_t n = m_cells.size();
    const std::size_t k = shouldShowMaxItemsOnFirstSight() ? 5 : 4;
    if (n == 0) {
        setFrame({origin.x, origin.y, 0.0, 0.0});
        setContentSize({0.0, 0.0});
        return;
    }
    const double sep = separator();
    const double listWidth = frame().size.width;
    const bool portrait = isPortrait();
    const bool isShort = n < k;
    // The gaps come off before the width is shared. With a list width of 400 and gaps of 10, three
    // items get (400 - 20) / 3 ≈ 126.7 each; seven items without a promotion get (400 - 40) / 5 =
    // 72, so five fill the width.
    const double itemWidth = isShort
                                 ? (listWidth - static_cast<double>(n - 1) * sep) / static_cast<double>(n)
                                 : (listWidth - static_cast<double>(k - 1) * sep) / static_cast<double>(k);

    double contentW = 0.0;
    double contentH = 0.0;
    double frameW = 0.0;
    double frameH = 0.0;
    double widest = 0.0;
    bool anyExpanded = false;
    for (std::size_t i = 0; i < n; ++i) {
        UIGameCoinPromotionItemView* cell = m_cells[i].get();
        const bool last = i + 1 == n;
        if (portrait) {
            cell->setFixedWidth(listWidth);
            cell->calcViewSize();
            contentH += cell->frame().size.height + (last ? 0.0 : sep);
            contentW = cell->frame().size.width;
            if (i < k) {
                frameH = contentH;
                frameW = cell->frame().size.width;
            }
        } else {
            cell->setFixedWidth(itemWidth);
            cell->calcViewSize();
            contentW += cell->frame().size.width + (last ? 0.0 : sep);
            contentH = cell->frame().size.height;
            if (i < k) {
                frameW = contentW;
                frameH = cell->frame().size.height;
            }
            if (!isShort && cell->getExpand()) {
                widest = std::max(widest, cell->frame().size.width);
                anyExpanded = true;
            }
        }
    }
    // In landscape one expanded cell makes the whole row expand to the widest expanded width, so
    // the sums gathered in the loop no longer hold and are computed anew.
    if (!portrait && !isShort && anyExpanded) {
        for (const auto& cell : m_cells) {
            cell->setExpand(true);
            cell->setFixedWidth(widest);
        }
        contentW = static_cast<double>(n) * (widest + sep) - sep;
        frameW = static_cast<double>(k) * (widest + sep);
    }
    // When more items follow the k-th, its trailing gap was counted in the frame; removing it ends
    // the frame at that item's edge.
    if (n > k) {
        if (portrait) {
            frameH -= sep;
        } else {
            frameW -= sep;
        }
    }
    setFrame({origin.x, origin.y, frameW, frameH});
    setContentSize({contentW, contentH});
}

void UIListView::layoutSubviews() {
    Platform::UIScrollView::layoutSubviews();
    const double sep = separator();
    double offset = 0.0;
    for (const auto& cell : m_cells) {
        const Platform::CGSize size = cell->frame().size;
        if (isPortrait()) {
            cell->setFrame({0.0, offset, size.width, size.height});
            offset += size.height + sep;
        } else {
            cell->setFrame({offset, 0.0, size.width, size.height});
            offset += size.width + sep;
        }
    }
}

void UIListView::onItemViewSizeChanged(UIGameCoinPromotionItemView& /*item*/) {
    calcSizeByContent();
}

void UIListView::onItemViewTapped(UIGameCoinPromotionItemView& item) {
    if (m_listViewDelegate != nullptr) {
        m_listViewDelegate->listViewOnSelectedAtIndex(*this, static_cast<std::uint64_t>(item.tag()));
    }
}
