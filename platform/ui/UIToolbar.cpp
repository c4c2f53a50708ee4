/*
 * Lays a toolbar's items out in a row and passes taps on to them. ItemFrames works the slots out
 * afresh from the items and the bar's width on every call, and ItemIndexAt searches those slots.
 * TapAt and TapTargetAt try the ordinary subviews first, then the item under the point, handing
 * over to its custom view if it has one.
 */
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/TextMeasure.h"
#include "platform/ui/UIImage.h"

#include <algorithm>

namespace Platform {

std::vector<CGRect> UIToolbar::ItemFrames() const {
    std::vector<double> widths;
    double fixed = 0.0;
    int flexible = 0;
    for (const std::shared_ptr<UIBarButtonItem>& item : items) {
        double width = 0.0;
        // A null entry counts as flexible space, so it still has a slot and the frames keep the
        // same indices as the items.
        if (item == nullptr || item->flexible) {
            ++flexible;
        } else if (item->width > 0.0) {
            width = item->width;
        } else if (item->customView != nullptr) {
            width = item->customView->frame().size.width;
        } else if (item->image != nullptr) {
            width = item->image->GetWidth() + item->imageInsets.left + item->imageInsets.right;
        } else {
            width = TextMeasure::GetInstance().WidthOf(item->title, UIFont::systemFontOfSize(17.0));
        }
        widths.push_back(std::max(width, 0.0));
        fixed += widths.back();
    }
    const double bar = bounds().size.width;
    const double gaps = items.empty() ? 0.0 : kItemSpacing * static_cast<double>(items.size() - 1);
    // If 300 points are left and two items are flexible, each gets 150. When the fixed widths
    // overflow the bar, spare is 0 and the row runs on past the right edge.
    const double spare = std::max(0.0, bar - 2.0 * kEdgeMargin - gaps - fixed);
    std::vector<CGRect> frames;
    double x = kEdgeMargin;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const bool flexibleItem = items[i] == nullptr || items[i]->flexible;
        // The division is sound because the same test counted this item above, so flexible is at
        // least 1 here.
        const double width = flexibleItem ? spare / flexible : widths[i];
        frames.push_back({x, 0.0, width, bounds().size.height});
        x += width + kItemSpacing;
    }
    return frames;
}

int UIToolbar::ItemIndexAt(const CGPoint& point) const {
    const std::vector<CGRect> slots = ItemFrames();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::shared_ptr<UIBarButtonItem>& item = items[i];
        // Flexible spaces, the gaps between slots and the margins give -1.
        if (item != nullptr && !item->flexible && slots[i].Contains(point)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

namespace {

// The point of the bar in its item's custom view, which sits centred in the item's slot.
CGPoint InCustomView(const UIBarButtonItem& item, const CGRect& slot, const CGPoint& point) {
    const CGRect& own = item.customView->frame();
    const double left = slot.origin.x + (slot.size.width - own.size.width) / 2.0;
    // Slots start at y = 0, so no vertical slot origin is added. Across, a 40 wide view in a 60
    // wide slot at 100 starts at 110, and a tap at 115 becomes 5.
    const double top = (slot.size.height - own.size.height) / 2.0;
    return {point.x - left, point.y - top};
}

} // namespace

bool UIToolbar::TapAt(const CGPoint& point) {
    if (UIView::TapAt(point)) {
        return true;
    }
    // UIView::TapAt also returns false for a bar that takes no touches, so this has to be asked
    // again before the items are tried.
    if (!TakesTouches()) {
        return false;
    }
    const int index = ItemIndexAt(point);
    if (index < 0) {
        return false;
    }
    // Held through the tap: an action may change the bar's items, or close the bar's window.
    const std::shared_ptr<UIBarButtonItem> item = items[static_cast<std::size_t>(index)];
    if (const std::shared_ptr<UIView> custom = item->customView) {
        // The custom view's answer is final: the item's own Tap is not tried when the view
        // declines.
        return custom->TapAt(InCustomView(*item, ItemFrames()[static_cast<std::size_t>(index)], point));
    }
    return item->Tap();
}

UIView* UIToolbar::TapTargetAt(const CGPoint& point) {
    if (UIView* target = UIView::TapTargetAt(point)) {
        return target;
    }
    if (!TakesTouches()) {
        return nullptr;
    }
    const int index = ItemIndexAt(point);
    if (index < 0) {
        return nullptr;
    }
    const std::shared_ptr<UIBarButtonItem>& item = items[static_cast<std::size_t>(index)];
    // Follows the same route as TapAt without running an action, so the two must choose alike. An
    // item without a custom view has no view of its own to name, and the bar stands for it.
    if (item->customView != nullptr) {
        return item->customView->TapTargetAt(
            InCustomView(*item, ItemFrames()[static_cast<std::size_t>(index)], point));
    }
    return this;
}

} // namespace Platform
