#pragma once

#include "platform/ui/UIScrollView.h"

namespace Platform {

// A scroll view whose content can also be pinched between a minimum and a maximum zoom: the delegate's
// viewForZoomingInScrollView is the view zoomed, which takes the zoom as its transform and lies at the
// content's origin, so the painter and taps see it scaled. Main thread only.
class UIZoomingScrollView : public UIScrollView {
public:
    using UIScrollView::UIScrollView;

    double minimumZoomScale = 1.0;
    double maximumZoomScale = 1.0;

    double zoomScale() const { return m_zoomScale; }
    // Kept between the minimum and the maximum; the zoomed view and the content size follow.
    void setZoomScale(double scale);
    // A user's pinch by `factor` about `centre` (the view's visible points): the zoom changes within its
    // range and the content under the centre stays there, the offset kept within the content.
    void PinchBy(double factor, const CGPoint& centre);

private:
    double m_zoomScale = 1.0;
};

} // namespace Platform
