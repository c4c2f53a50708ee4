/*
 * Moves a view's content by changing its bounds' origin, either at once, over time or by a drag.
 * These paths meet in ApplyOffset, which writes the origin and then tells the delegate.
 * m_animation names the running scroll, with zero for none, and a queued step goes on only while
 * its own number is still the current one. NoteMovement stamps the time from which IndicatorAlpha
 * works out the hold and the fade.
 */
#include "platform/ui/UIScrollView.h"

#include "platform/foundation/MainQueue.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace Platform {

namespace {

// About 60 steps a second.
constexpr double kScrollStepSeconds = 1.0 / 60.0;
// The indicators' thickness, their distance from the view's edges and their shortest length, in points.
constexpr double kIndicatorThickness = 2.5;
constexpr double kIndicatorInset = 2.0;
constexpr double kIndicatorMinimumLength = 7.0;

// One indicator along an axis of `view` points showing `content` points from `offset`: its start and
// length on the track from kIndicatorInset to view − kIndicatorInset − `reserved`.
std::pair<double, double> IndicatorSpan(double view, double content, double offset, double reserved) {
    const double track = std::max(0.0, view - 2.0 * kIndicatorInset - reserved);
    // The lower bound is cut to the track because std::clamp needs its bounds in order. For a view
    // of 100 showing 400 from offset 150 with nothing reserved, the track is 96, the length 24 and
    // the start 2 + 72 * 0.5 = 38.
    const double length = std::clamp(track * view / content, std::min(kIndicatorMinimumLength, track), track);
    const double range = std::max(content - view, 1e-9);
    const double start = kIndicatorInset + (track - length) * std::clamp(offset / range, 0.0, 1.0);
    return {start, length};
}

} // namespace

UIScrollView::UIScrollView() {
    setClipsToBounds(true);
}

UIScrollView::UIScrollView(const CGRect& frame) : UIView(frame) {
    setClipsToBounds(true);
}

UIScrollView::~UIScrollView() = default;

CGPoint UIScrollView::ClampedOffset(const CGPoint& offset) const {
    const CGSize size = bounds().size;
    const UIEdgeInsets& in = m_contentInset;
    const double minX = -in.left;
    const double minY = -in.top;
    // Content narrower than the view would put the upper bound below the lower one; raising it to
    // minX keeps the clamp valid and pins the offset there. A view of 320 over content of 200
    // without insets allows only 0.
    const double maxX = std::max(minX, m_contentSize.width + in.right - size.width);
    const double maxY = std::max(minY, m_contentSize.height + in.bottom - size.height);
    return {std::clamp(offset.x, minX, maxX), std::clamp(offset.y, minY, maxY)};
}

void UIScrollView::ApplyOffset(const CGPoint& offset) {
    setBoundsOrigin(offset);
    if (m_delegate != nullptr) {
        m_delegate->scrollViewDidScroll(*this);
    }
}

void UIScrollView::setContentOffset(const CGPoint& offset, bool animated) {
    // A step still queued finds its number no longer current and stops, and the delegate gets no
    // end message for the scroll cut short.
    m_animation = 0;
    if (!animated) {
        ApplyOffset(offset);
        return;
    }
    StartAnimation(offset, false);
}

void UIScrollView::StartAnimation(const CGPoint& to, bool decelerating) {
    // Serials are not reused, so a step left over from a replaced scroll cannot match the new one.
    // The first step runs before this method returns.
    m_animation = ++m_animationSerial;
    m_decelerating = decelerating;
    StepAnimation(m_animation, contentOffset(), to, MainQueue::GetInstance().Now());
}

void UIScrollView::StepAnimation(std::uint64_t animation, CGPoint from, CGPoint to, double start) {
    if (animation != m_animation) {
        return;
    }
    // Progress is linear: 0.15 seconds into the 0.3 gives t = 0.5, so a scroll from 0 to 200
    // stands at 100.
    double t = std::clamp((MainQueue::GetInstance().Now() - start) / kScrollSeconds, 0.0, 1.0);
    // The clock's sum may fall a rounding short of the end.
    if (t > 1.0 - 1e-9) {
        t = 1.0;
    }
    NoteMovement();
    ApplyOffset({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    // The delegate may have stopped this scroll or begun another inside ApplyOffset; going on
    // would clear or double the newer one.
    if (animation != m_animation) {
        return;
    }
    if (t >= 1.0) {
        // Cleared before the delegate is called, so it sees the scroll at rest and can start a new
        // one that stays in force.
        m_animation = 0;
        if (m_delegate != nullptr) {
            if (m_decelerating) {
                m_delegate->scrollViewDidEndDecelerating(*this);
            } else {
                m_delegate->scrollViewDidEndScrollingAnimation(*this);
            }
        }
        return;
    }
    // The queue may outlive the view: the step holds it only weakly.
    std::weak_ptr<UIView> weak = weak_from_this();
    MainQueue::GetInstance().PostAfter(kScrollStepSeconds, [weak, animation, from, to, start]() {
        if (const std::shared_ptr<UIView> view = weak.lock()) {
            static_cast<UIScrollView&>(*view).StepAnimation(animation, from, to, start);
        }
    });
}

void UIScrollView::scrollRectToVisible(const CGRect& rect, bool animated) {
    const CGSize size = bounds().size;
    CGPoint offset = contentOffset();
    // With 100 points visible from 50, a span from 140 to 170 gives 70, one from 20 to 40 gives
    // 20, and one already inside leaves 50.
    auto axis = [](double start, double length, double view, double current) {
        if (length >= view || start < current) {
            return start;
        }
        if (start + length > current + view) {
            return start + length - view;
        }
        return current;
    };
    offset.x = axis(rect.origin.x, rect.size.width, size.width, offset.x);
    offset.y = axis(rect.origin.y, rect.size.height, size.height, offset.y);
    setContentOffset(ClampedOffset(offset), animated);
}

void UIScrollView::BeginDragging() {
    m_animation = 0;
    m_dragging = true;
    NoteMovement();
    if (m_delegate != nullptr) {
        m_delegate->scrollViewWillBeginDragging(*this);
    }
}

void UIScrollView::DragBy(double dx, double dy) {
    const CGPoint offset = contentOffset();
    m_animation = 0;
    NoteMovement();
    ApplyOffset(ClampedOffset({offset.x + dx, offset.y + dy}));
}

void UIScrollView::EndDragging() {
    // An end without a beginning, or a second end, does nothing and sends no message.
    if (!m_dragging) {
        return;
    }
    m_dragging = false;
    NoteMovement();
    CGPoint target = contentOffset();
    if (m_paging) {
        // The nearest page: a drag past half a page goes on to the next.
        const CGSize size = bounds().size;
        const auto page = [](double offset, double side) {
            // With pages of 320, an offset of 150 rounds to 0 and 170 to 320. The clamp afterwards
            // lets a partial last page rest at the content's end: for content of 800, offset 480
            // rounds to 640 and comes back to 480.
            return side > 0.0 ? std::round(offset / side) * side : offset;
        };
        target = ClampedOffset({page(target.x, size.width), page(target.y, size.height)});
    }
    const bool settles = target != contentOffset();
    if (m_delegate != nullptr) {
        m_delegate->scrollViewDidEndDragging(*this, settles);
    }
    // Started after the delegate call, so settling replaces a scroll begun in that callback. A
    // view already on its page starts none, and no end of deceleration is reported.
    if (settles) {
        StartAnimation(target, true);
    }
}

void UIScrollView::flashScrollIndicators() {
    NoteMovement();
}

void UIScrollView::NoteMovement() {
    m_indicatorTime = MainQueue::GetInstance().Now();
}

double UIScrollView::IndicatorAlpha() const {
    if (m_dragging || m_animation != 0) {
        return 1.0;
    }
    if (m_indicatorTime < 0.0) {
        return 0.0;
    }
    const double since = MainQueue::GetInstance().Now() - m_indicatorTime - kIndicatorHoldSeconds;
    // At 0.65 seconds after the last movement the 0.5 hold is over by 0.15, half of the 0.3 fade,
    // which gives 0.5.
    return since <= 0.0 ? 1.0 : std::clamp(1.0 - since / kIndicatorFadeSeconds, 0.0, 1.0);
}

CGRect UIScrollView::VerticalIndicatorFrame() const {
    const CGSize size = bounds().size;
    if (!m_verticalIndicator || m_contentSize.height <= size.height) {
        return {};
    }
    // When both indicators show, the vertical one stops short so that they do not meet in the
    // corner. HorizontalIndicatorFrame must not ask for this frame in turn, or the two would call
    // each other endlessly.
    const double reserved = HorizontalIndicatorFrame().size.width > 0.0 ? kIndicatorThickness : 0.0;
    const auto [start, length] =
        IndicatorSpan(size.height, m_contentSize.height, contentOffset().y, reserved);
    return {size.width - kIndicatorInset - kIndicatorThickness, start, kIndicatorThickness, length};
}

CGRect UIScrollView::HorizontalIndicatorFrame() const {
    const CGSize size = bounds().size;
    if (!m_horizontalIndicator || m_contentSize.width <= size.width) {
        return {};
    }
    const auto [start, length] = IndicatorSpan(size.width, m_contentSize.width, contentOffset().x, 0.0);
    return {start, size.height - kIndicatorInset - kIndicatorThickness, length, kIndicatorThickness};
}

UIScrollView* UIScrollView::ScrollViewAt(const CGPoint& point, CGPoint* local) {
    if (!TakesTouches()) {
        return nullptr;
    }
    // The innermost scroll view under the point wins; this one answers only when its subviews
    // offer none.
    if (UIScrollView* inner = UIView::ScrollViewAt(point, local)) {
        return inner;
    }
    if (local != nullptr) {
        *local = point;
    }
    return this;
}

} // namespace Platform
