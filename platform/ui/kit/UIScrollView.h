#pragma once

#include "platform/ui/kit/UIView.h"

namespace Platform::Kit {

class UIScrollView;

// What a scroll view tells its delegate; every operation is optional.
class UIScrollViewDelegate {
public:
    virtual ~UIScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(UIScrollView& /*scrollView*/) {}
    virtual void scrollViewWillBeginDragging(UIScrollView& /*scrollView*/) {}
    virtual void scrollViewDidEndDragging(UIScrollView& /*scrollView*/, bool /*decelerate*/) {}
    virtual void scrollViewDidEndDecelerating(UIScrollView& /*scrollView*/) {}
};

// A view whose content (its subviews) is larger than itself: a content size, an offset (the bounds'
// origin), paging, zoom and indicators. An animated scroll moves the offset over kScrollSeconds on the main
// queue's clock, reporting each step to the delegate (the start, the middle and the end).
class UIScrollView : public UIView {
public:
    static constexpr double kScrollSeconds = 0.3;

    using UIView::UIView;
    ~UIScrollView() override;

    CGSize GetContentSize() const { return m_contentSize; }
    void SetContentSize(CGSize size) { m_contentSize = size; }
    CGPoint GetContentOffset() const { return GetBounds().origin; }
    void SetContentOffset(CGPoint offset, bool animated = false);
    // Scrolls the least amount that shows `rect` (content coordinates) whole, or as much as fits.
    void ScrollRectToVisible(const CGRect& rect, bool animated);
    bool IsPagingEnabled() const { return m_paging; }
    void SetPagingEnabled(bool paging) { m_paging = paging; }
    bool GetShowsHorizontalScrollIndicator() const { return m_horizontalIndicator; }
    void SetShowsHorizontalScrollIndicator(bool shows) { m_horizontalIndicator = shows; }
    bool GetAlwaysBounceVertical() const { return m_bounceVertical; }
    void SetAlwaysBounceVertical(bool bounce) { m_bounceVertical = bounce; }
    void FlashScrollIndicators() { ++m_flashes; }
    int GetFlashCount() const { return m_flashes; }
    double GetZoomScale() const { return m_zoomScale; }
    void SetZoomScale(double scale, bool /*animated*/) { m_zoomScale = scale; }
    void SetDelegate(UIScrollViewDelegate* delegate) { m_delegate = delegate; }
    UIScrollViewDelegate* GetDelegate() const { return m_delegate; }
    bool IsScrollAnimating() const { return m_animationId != 0; }

    // A user's drag to `offset`: will-begin, the scroll, then did-end-dragging with deceleration (and
    // did-end-decelerating) when `decelerate`.
    void SimulateDrag(CGPoint offset, bool decelerate);

private:
    void ApplyOffset(CGPoint offset);

    CGSize m_contentSize;
    bool m_paging = false;
    bool m_horizontalIndicator = true;
    bool m_bounceVertical = false;
    int m_flashes = 0;
    double m_zoomScale = 1.0;
    UIScrollViewDelegate* m_delegate = nullptr;
    uint64_t m_animationId = 0;
    uint64_t m_delayedMiddle = 0;
    uint64_t m_delayedEnd = 0;
};

} // namespace Platform::Kit
