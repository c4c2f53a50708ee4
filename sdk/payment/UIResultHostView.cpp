/*
 * Passes each size change of the view on to its subviews as the same change in their width and
 * height.
 */
#include "sdk/payment/UIResultHostView.h"

#include <algorithm>

void UIResultHostView::layoutSubviews() {
    const Platform::CGSize size = frame().size;
    // The first pass only records the size, as there is no earlier one to compare with.
    if (m_placed && (size.width != m_placedSize.width || size.height != m_placedSize.height)) {
        const double dw = size.width - m_placedSize.width;
        const double dh = size.height - m_placedSize.height;
        for (const auto& subview : subviews()) {
            const Platform::CGRect old = subview->frame();
            // Shrinking stops at zero, so sizes don't turn negative.
            subview->setFrame(Platform::CGRect(old.origin.x, old.origin.y, std::max(0.0, old.size.width + dw),
                                               std::max(0.0, old.size.height + dh)));
        }
    }
    m_placedSize = size;
    m_placed = true;
}
