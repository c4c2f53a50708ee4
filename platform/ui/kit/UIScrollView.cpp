/*
 * Scrolls by moving the bounds origin, at once or in two timed steps on the main queue. Each path
 * goes through SetContentOffset and ends in ApplyOffset, which stores the offset and tells the
 * delegate. A scroll id ties the queued steps to the scroll that posted them, so a newer scroll or
 * the view's destruction leaves old steps without effect.
 */
#include "platform/ui/kit/UIScrollView.h"

#include "platform/foundation/MainQueue.h"

#include <algorithm>

namespace Platform::Kit {

UIScrollView::~UIScrollView() {
    MainQueue::GetInstance().CancelDelayed(m_delayedMiddle);
    MainQueue::GetInstance().CancelDelayed(m_delayedEnd);
}

// An unchanged offset is dropped, so the delegate hears real moves only. The bounds are stored
// before the call, so the delegate reads the new offset; the size stays, so no layout is
// requested.
void UIScrollView::ApplyOffset(CGPoint offset) {
    CGRect bounds = GetBounds();
    if (bounds.origin == offset) {
        return;
    }
    bounds.origin = offset;
    SetBounds(bounds);
    if (m_delegate != nullptr) {
        m_delegate->scrollViewDidScroll(*this);
    }
}

// Every call first ends the scroll under way, even when the new one is not animated or has nowhere
// to go.
void UIScrollView::SetContentOffset(CGPoint offset, bool animated) {
    MainQueue& queue = MainQueue::GetInstance();
    queue.CancelDelayed(m_delayedMiddle);
    queue.CancelDelayed(m_delayedEnd);
    m_animationId = 0;
    if (!animated) {
        ApplyOffset(offset);
        return;
    }
    const CGPoint from = GetContentOffset();
    if (from == offset) {
        return;
    }
    // Ids start at 1 because 0 means that no scroll is animating.
    static uint64_t s_nextScroll = 1;
    const uint64_t id = s_nextScroll++;
    m_animationId = id;
    // The steps hold a weak reference, so a pending scroll does not keep the view alive.
    std::weak_ptr<UIView> weak = weak_from_this();
    // From (0, 0) to (0, 100) the view is at (0, 50) after 0.15 s and at (0, 100) after 0.3 s.
    const CGPoint middle{(from.x + offset.x) / 2.0, (from.y + offset.y) / 2.0};
    m_delayedMiddle = queue.PostAfter(kScrollSeconds / 2.0, [weak, middle, id] {
        if (auto view = std::static_pointer_cast<UIScrollView>(weak.lock());
            view && view->m_animationId == id) {
            view->ApplyOffset(middle);
        }
    });
    m_delayedEnd = queue.PostAfter(kScrollSeconds, [weak, offset, id] {
        if (auto view = std::static_pointer_cast<UIScrollView>(weak.lock());
            view && view->m_animationId == id) {
            // Cleared before the last move, so the delegate sees the scroll as over and can start
            // another whose id is not overwritten.
            view->m_animationId = 0;
            view->ApplyOffset(offset);
        }
    });
}

void UIScrollView::ScrollRectToVisible(const CGRect& rect, bool animated) {
    const CGRect bounds = GetBounds();
    CGPoint offset = bounds.origin;
    if (rect.GetMaxX() > bounds.GetMaxX()) {
        offset.x = rect.GetMaxX() - bounds.size.width;
    }
    // Tested against the offset just computed, so the leading edge wins when the rect is wider
    // than the view: at offset 0 and width 320, a rect from 400 to 800 gives 480, then 400.
    if (rect.GetMinX() < offset.x) {
        offset.x = rect.GetMinX();
    }
    if (rect.GetMaxY() > bounds.GetMaxY()) {
        offset.y = rect.GetMaxY() - bounds.size.height;
    }
    if (rect.GetMinY() < offset.y) {
        offset.y = rect.GetMinY();
    }
    // The inner max keeps the upper limit at 0 when the content is smaller than the view.
    offset.x = std::max(0.0, std::min(offset.x, std::max(0.0, m_contentSize.width - bounds.size.width)));
    offset.y = std::max(0.0, std::min(offset.y, std::max(0.0, m_contentSize.height - bounds.size.height)));
    SetContentOffset(offset, animated);
}

void UIScrollView::SimulateDrag(CGPoint offset, bool decelerate) {
    if (m_delegate != nullptr) {
        m_delegate->scrollViewWillBeginDragging(*this);
    }
    // Not animated, so the offset is final before did-end-dragging is sent. An unchanged offset
    // skips scrollViewDidScroll but not the drag callbacks.
    SetContentOffset(offset, false);
    if (m_delegate != nullptr) {
        m_delegate->scrollViewDidEndDragging(*this, decelerate);
        if (decelerate) {
            m_delegate->scrollViewDidEndDecelerating(*this);
        }
    }
}

} // namespace Platform::Kit
