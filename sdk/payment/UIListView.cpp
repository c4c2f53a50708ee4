#include "sdk/payment/UIListView.h"

// The list's least form: cells one below the other (portrait) or side by side (landscape).
void UIListView::addItem(const std::shared_ptr<UIGameCoinPromotionItemView>& item) {
    item->setDelegate(this);
    m_items.push_back(item);
    addSubview(item);
    onItemViewSizeChanged(*item);
}

void UIListView::removeAllItems() {
    for (const auto& item : m_items) {
        item->setDelegate(nullptr);
        item->removeFromSuperview();
    }
    m_items.clear();
}

void UIListView::onItemViewSizeChanged(UIGameCoinPromotionItemView& /*item*/) {
    double offset = 0.0;
    for (const auto& cell : m_items) {
        const Platform::CGRect frame = cell->frame();
        if (Platform::IsPortraitOrientation(cell->orientation())) {
            cell->setFrame({0.0, offset, frame.size.width, frame.size.height});
            offset += frame.size.height;
        } else {
            cell->setFrame({offset, 0.0, frame.size.width, frame.size.height});
            offset += frame.size.width + 10.0;
        }
    }
}

void UIListView::onItemViewTapped(UIGameCoinPromotionItemView& item) {
    if (m_delegate != nullptr) {
        m_delegate->listView(*this, static_cast<std::uint64_t>(item.tag()));
    }
}
