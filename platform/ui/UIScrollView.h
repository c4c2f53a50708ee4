#pragma once

#include "platform/ui/UIView.h"

#include <cstdint>

namespace Platform {

class UIScrollView;

// What a scroll view tells its delegate; every operation is optional.
class UIScrollViewDelegate {
public:
    virtual ~UIScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(UIScrollView& /*scrollView*/) {}
    virtual void scrollViewDidEndScrollingAnimation(UIScrollView& /*scrollView*/) {}
    virtual void scrollViewWillBeginDragging(UIScrollView& /*scrollView*/) {}
    virtual void scrollViewDidEndDragging(UIScrollView& /*scrollView*/, bool /*decelerate*/) {}
    virtual void scrollViewDidEndDecelerating(UIScrollView& /*scrollView*/) {}
};

// A view whose subviews lie on a content area larger than itself: the content offset is the bounds' origin,
// so the painter and taps see the content moved. An animated scroll moves the offset over kScrollSeconds on
// the main queue's clock. Main thread only.
class UIScrollView : public UIView {
public:
    static constexpr double kScrollSeconds = 0.3;

    using UIView::UIView;
    ~UIScrollView() override;

    const CGSize& contentSize() const { return m_contentSize; }
    void setContentSize(const CGSize& size) { m_contentSize = size; }
    CGPoint contentOffset() const { return bounds().origin; }
    // Sets the offset (animated: over kScrollSeconds, reporting each step); a new call replaces a running
    // animation. The offset is taken as given: use ClampedOffset for one a user could reach.
    void setContentOffset(const CGPoint& offset, bool animated = false);
    // The offset nearest to `offset` that keeps the view within its content (zero where the content is no
    // larger than the view).
    CGPoint ClampedOffset(const CGPoint& offset) const;
    // Scrolls the least that shows `rect` (content coordinates) whole, or its top left when it does not fit.
    void scrollRectToVisible(const CGRect& rect, bool animated);
    // A user's drag by (dx, dy) points of content, kept within the content.
    void DragBy(double dx, double dy);

    bool isScrollEnabled() const { return m_scrollEnabled; }
    void setScrollEnabled(bool enabled) { m_scrollEnabled = enabled; }
    bool isPagingEnabled() const { return m_paging; }
    void setPagingEnabled(bool paging) { m_paging = paging; }
    bool showsVerticalScrollIndicator() const { return m_verticalIndicator; }
    void setShowsVerticalScrollIndicator(bool shows) { m_verticalIndicator = shows; }
    bool showsHorizontalScrollIndicator() const { return m_horizontalIndicator; }
    void setShowsHorizontalScrollIndicator(bool shows) { m_horizontalIndicator = shows; }
    bool bounces() const { return m_bounces; }
    void setBounces(bool bounces) { m_bounces = bounces; }
    UIScrollViewDelegate* delegate() const { return m_delegate; }
    void setDelegate(UIScrollViewDelegate* delegate) { m_delegate = delegate; }
    bool IsScrollAnimating() const { return m_animation != 0; }
    // Shows the indicators a moment; counted, as the picture shows no indicators.
    void flashScrollIndicators() { ++m_flashes; }
    int flashCount() const { return m_flashes; }

private:
    void ApplyOffset(const CGPoint& offset);
    void StepAnimation(std::uint64_t animation, CGPoint from, CGPoint to, double start);

    CGSize m_contentSize;
    bool m_scrollEnabled = true;
    bool m_paging = false;
    bool m_verticalIndicator = true;
    bool m_horizontalIndicator = true;
    bool m_bounces = true;
    UIScrollViewDelegate* m_delegate = nullptr;
    std::uint64_t m_animation = 0;
    std::uint64_t m_animationSerial = 0;
    int m_flashes = 0;
};

} // namespace Platform
