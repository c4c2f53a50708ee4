#pragma once

#include "platform/ui/UIView.h"

#include <cstdint>

namespace Platform {

class UIScrollView;

// What a scroll view asks and tells its delegate; every operation is optional.
class UIScrollViewDelegate {
public:
    virtual ~UIScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(UIScrollView& /*scrollView*/) {}
    virtual void scrollViewDidEndScrollingAnimation(UIScrollView& /*scrollView*/) {}
    virtual void scrollViewWillBeginDragging(UIScrollView& /*scrollView*/) {}
    virtual void scrollViewDidEndDragging(UIScrollView& /*scrollView*/, bool /*decelerate*/) {}
    virtual void scrollViewDidEndDecelerating(UIScrollView& /*scrollView*/) {}
    // The view a zooming scroll view scales (UIZoomingScrollView); none by default.
    virtual UIView* viewForZoomingInScrollView(UIScrollView& /*scrollView*/) { return nullptr; }
};

// A view whose subviews lie on a content area larger than itself: the content offset is the bounds' origin,
// so the painter and taps see the content moved. An animated scroll moves the offset over kScrollSeconds on
// the main queue's clock. A user's drag (BeginDragging, DragBy, EndDragging: the screen's windows turn a
// moving press into one) keeps the offset within the content and its insets; a paging view then settles on
// the nearest page, decelerating over kScrollSeconds. The indicators show while the view scrolls or when
// flashed, and fade after. It clips to its bounds unless told not to (setClipsToBounds(false)), so content
// scrolled out of it shows nowhere. Main thread only.
class UIScrollView : public UIView {
public:
    static constexpr double kScrollSeconds = 0.3;
    // How long the indicators stay after the last movement, and how long they then take to fade.
    static constexpr double kIndicatorHoldSeconds = 0.5;
    static constexpr double kIndicatorFadeSeconds = 0.3;

    UIScrollView();
    explicit UIScrollView(const CGRect& frame);
    ~UIScrollView() override;

    const CGSize& contentSize() const { return m_contentSize; }
    void setContentSize(const CGSize& size) { m_contentSize = size; }
    // Room the user may scroll past the content's edges.
    const UIEdgeInsets& contentInset() const { return m_contentInset; }
    void setContentInset(const UIEdgeInsets& inset) { m_contentInset = inset; }
    CGPoint contentOffset() const { return bounds().origin; }
    // Sets the offset (animated: over kScrollSeconds, reporting each step); a new call replaces a running
    // animation. The offset is taken as given: use ClampedOffset for one a user could reach.
    void setContentOffset(const CGPoint& offset, bool animated = false);
    // The offset nearest to `offset` that keeps the view within its content and insets (no further than the
    // insets where the content is no larger than the view).
    CGPoint ClampedOffset(const CGPoint& offset) const;
    // Scrolls the least that shows `rect` (content coordinates) whole, or its top left when it does not fit.
    void scrollRectToVisible(const CGRect& rect, bool animated);

    // A user's drag: it begins (the delegate hears it, a running scroll stops), moves the content by
    // (dx, dy) points of content, kept within the content, and ends (a paging view then settles).
    void BeginDragging();
    void DragBy(double dx, double dy);
    void EndDragging();
    bool isDragging() const { return m_dragging; }
    bool isDecelerating() const { return m_animation != 0 && m_decelerating; }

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
    // Shows the indicators a moment.
    void flashScrollIndicators();
    // How much the indicators show now, from 1 (while scrolling, and kIndicatorHoldSeconds after) down to 0.
    double IndicatorAlpha() const;
    // Where the vertical and the horizontal indicator lie (the view's visible points), empty when that one
    // is not shown (turned off, or the content fits that way).
    CGRect VerticalIndicatorFrame() const;
    CGRect HorizontalIndicatorFrame() const;

    UIScrollView* ScrollViewAt(const CGPoint& point, CGPoint* local) override;

protected:
    // Moves the offset and tells the delegate.
    void ApplyOffset(const CGPoint& offset);

private:
    void StepAnimation(std::uint64_t animation, CGPoint from, CGPoint to, double start);
    void StartAnimation(const CGPoint& to, bool decelerating);
    void NoteMovement();

    CGSize m_contentSize;
    UIEdgeInsets m_contentInset;
    bool m_paging = false;
    bool m_verticalIndicator = true;
    bool m_horizontalIndicator = true;
    bool m_bounces = true;
    bool m_dragging = false;
    bool m_decelerating = false;
    UIScrollViewDelegate* m_delegate = nullptr;
    std::uint64_t m_animation = 0;
    std::uint64_t m_animationSerial = 0;
    // The main queue's time of the last movement or flash; none before the first.
    double m_indicatorTime = -1.0;
};

} // namespace Platform
