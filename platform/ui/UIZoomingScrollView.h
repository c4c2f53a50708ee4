#pragma once

#include "platform/ui/UIView.h"

namespace Platform {

class UIZoomingScrollView;

// What a zooming scroll view asks and tells its delegate; every operation is optional.
class UIZoomingScrollViewDelegate {
public:
    virtual ~UIZoomingScrollViewDelegate() = default;
    virtual UIView* viewForZoomingInScrollView(UIZoomingScrollView& /*scrollView*/) { return nullptr; }
    virtual void scrollViewWillBeginDragging(UIZoomingScrollView& /*scrollView*/) {}
};

// A scroll view whose content can be dragged and pinched between a minimum and a maximum zoom: content size,
// insets, offset and zoom scale. Main thread only.
class UIZoomingScrollView : public UIView {
public:
    using UIView::UIView;

    CGSize contentSize;
    UIEdgeInsets contentInset;
    CGPoint contentOffset;
    double minimumZoomScale = 1.0;
    double maximumZoomScale = 1.0;
    bool showsVerticalScrollIndicator = true;
    bool showsHorizontalScrollIndicator = true;
    UIZoomingScrollViewDelegate* delegate = nullptr;

    double zoomScale() const { return m_zoomScale; }
    // Kept between the minimum and the maximum.
    void setZoomScale(double scale);
    // A user's drag by (dx, dy) points: the delegate hears that it begins, then the offset moves.
    void DragBy(double dx, double dy);

private:
    double m_zoomScale = 1.0;
};

} // namespace Platform
