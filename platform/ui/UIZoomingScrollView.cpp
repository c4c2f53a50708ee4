/*
 * Applies a zoom to the delegate's view and keeps the scroll view's content size in step with it.
 * PinchBy goes through setZoomScale, then moves the offset by the zoom that was really reached.
 */
#include "platform/ui/UIZoomingScrollView.h"

#include <algorithm>
#include <cmath>

namespace Platform {

void UIZoomingScrollView::setZoomScale(double scale) {
    m_zoomScale = std::clamp(scale, minimumZoomScale, std::max(minimumZoomScale, maximumZoomScale));
    UIView* zoomed = delegate() != nullptr ? delegate()->viewForZoomingInScrollView(*this) : nullptr;
    if (zoomed == nullptr) {
        return;
    }
    const CGSize size = zoomed->bounds().size;
    zoomed->setTransform({m_zoomScale, 0.0, 0.0, m_zoomScale, 0.0, 0.0});
    // The centre moves with the size so that the scaled view's corner stays at 0,0: 100 wide at
    // zoom 2 is centred at 100 and fills 0 to 200.
    zoomed->setCenter({size.width * m_zoomScale / 2.0, size.height * m_zoomScale / 2.0});
    setContentSize({size.width * m_zoomScale, size.height * m_zoomScale});
}

void UIZoomingScrollView::PinchBy(double factor, const CGPoint& centre) {
    if (!(factor > 0.0) || !std::isfinite(factor)) {
        return;
    }
    const double before = m_zoomScale;
    setZoomScale(before * factor);
    // Taken after clamping: a factor of 3 from zoom 1 with a maximum of 2 gives 2. Offset 10 and
    // centre 50 then give (10 + 50) * 2 - 50 = 70.
    const double ratio = m_zoomScale / before;
    const CGPoint offset = contentOffset();
    // The content point under the centre, scaled, comes back under it.
    ApplyOffset(
        ClampedOffset({(offset.x + centre.x) * ratio - centre.x, (offset.y + centre.y) * ratio - centre.y}));
    flashScrollIndicators();
}

} // namespace Platform
