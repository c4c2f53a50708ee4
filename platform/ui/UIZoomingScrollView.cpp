#include "platform/ui/UIZoomingScrollView.h"

#include <algorithm>

namespace Platform {

void UIZoomingScrollView::setZoomScale(double scale) {
    m_zoomScale = std::clamp(scale, minimumZoomScale, std::max(minimumZoomScale, maximumZoomScale));
}

void UIZoomingScrollView::DragBy(double dx, double dy) {
    if (delegate != nullptr) {
        delegate->scrollViewWillBeginDragging(*this);
    }
    contentOffset.x += dx;
    contentOffset.y += dy;
}

} // namespace Platform
