#include "platform/ui/UIScrollView.h"

#include "platform/foundation/MainQueue.h"

#include <algorithm>
#include <memory>

namespace Platform {

namespace {

// About 60 steps a second.
constexpr double kScrollStepSeconds = 1.0 / 60.0;

} // namespace

UIScrollView::~UIScrollView() = default;

CGPoint UIScrollView::ClampedOffset(const CGPoint& offset) const {
    const CGSize size = bounds().size;
    const double maxX = std::max(0.0, m_contentSize.width - size.width);
    const double maxY = std::max(0.0, m_contentSize.height - size.height);
    return {std::clamp(offset.x, 0.0, maxX), std::clamp(offset.y, 0.0, maxY)};
}

void UIScrollView::ApplyOffset(const CGPoint& offset) {
    setBoundsOrigin(offset);
    if (m_delegate != nullptr) {
        m_delegate->scrollViewDidScroll(*this);
    }
}

void UIScrollView::setContentOffset(const CGPoint& offset, bool animated) {
    m_animation = 0;
    if (!animated) {
        ApplyOffset(offset);
        return;
    }
    m_animation = ++m_animationSerial;
    StepAnimation(m_animation, contentOffset(), offset, MainQueue::GetInstance().Now());
}

void UIScrollView::StepAnimation(std::uint64_t animation, CGPoint from, CGPoint to, double start) {
    if (animation != m_animation) {
        return;
    }
    const double t = std::clamp((MainQueue::GetInstance().Now() - start) / kScrollSeconds, 0.0, 1.0);
    ApplyOffset({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    if (t >= 1.0) {
        m_animation = 0;
        if (m_delegate != nullptr) {
            m_delegate->scrollViewDidEndScrollingAnimation(*this);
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

void UIScrollView::DragBy(double dx, double dy) {
    if (!m_scrollEnabled) {
        return;
    }
    const CGPoint offset = contentOffset();
    m_animation = 0;
    ApplyOffset(ClampedOffset({offset.x + dx, offset.y + dy}));
}

} // namespace Platform
