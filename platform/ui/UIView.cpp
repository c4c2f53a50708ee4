#include "platform/ui/UIView.h"

#include "platform/foundation/MainQueue.h"
#include "platform/ui/TextMeasure.h"
#include "platform/ui/UIGraphicsContext.h"
#include "platform/ui/UIImage.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Platform {

UIView::~UIView() {
    for (const auto& view : m_subviews) {
        view->m_superview = nullptr;
    }
}

void UIView::setFrame(const CGRect& frame) {
    if (frame.size != m_frame.size) {
        m_needsLayout = true;
    }
    m_frame = frame;
}

void UIView::setCenter(const CGPoint& center) {
    m_frame.origin = {center.x - m_frame.size.width / 2.0, center.y - m_frame.size.height / 2.0};
}

void UIView::addSubview(const std::shared_ptr<UIView>& view) {
    insertSubviewAtIndex(view, m_subviews.size());
}

void UIView::insertSubviewAtIndex(const std::shared_ptr<UIView>& view, std::size_t index) {
    if (view == nullptr || view.get() == this) {
        return;
    }
    const std::shared_ptr<UIView> keep = view;
    view->removeFromSuperview();
    index = std::min(index, m_subviews.size());
    m_subviews.insert(m_subviews.begin() + static_cast<std::ptrdiff_t>(index), keep);
    keep->m_superview = this;
    m_needsLayout = true;
}

void UIView::removeFromSuperview() {
    UIView* parent = m_superview;
    if (parent == nullptr) {
        return;
    }
    m_superview = nullptr;
    auto& siblings = parent->m_subviews;
    const auto found =
        std::find_if(siblings.begin(), siblings.end(),
                     [this](const std::shared_ptr<UIView>& view) { return view.get() == this; });
    if (found != siblings.end()) {
        // The sibling list may hold the last reference: this view must outlive the erase.
        const std::shared_ptr<UIView> keep = *found;
        siblings.erase(found);
    }
}

UIView* UIView::viewWithTag(long tag) {
    if (m_tag == tag) {
        return this;
    }
    for (const auto& view : m_subviews) {
        if (UIView* found = view->viewWithTag(tag)) {
            return found;
        }
    }
    return nullptr;
}

void UIView::layoutIfNeeded() {
    if (m_needsLayout) {
        m_needsLayout = false;
        layoutSubviews();
    }
    // Layout may change the list: walk a copy.
    const std::vector<std::shared_ptr<UIView>> children = m_subviews;
    for (const auto& view : children) {
        view->layoutIfNeeded();
    }
}

void UIView::sizeToFit() {
    const CGSize size = sizeThatFits(m_frame.size);
    setFrame({m_frame.origin.x, m_frame.origin.y, size.width, size.height});
}

void UIView::addGestureRecognizer(const std::shared_ptr<UITapGestureRecognizer>& recognizer) {
    if (recognizer == nullptr) {
        return;
    }
    recognizer->m_view = this;
    m_recognizers.push_back(recognizer);
}

CGRect UIView::FrameInRoot() const {
    CGRect frame = m_frame;
    for (const UIView* parent = m_superview; parent != nullptr; parent = parent->m_superview) {
        if (parent->m_superview == nullptr) {
            break;
        }
        frame.origin.x += parent->m_frame.origin.x - parent->m_boundsOrigin.x;
        frame.origin.y += parent->m_frame.origin.y - parent->m_boundsOrigin.y;
    }
    return frame;
}

bool UIView::TapAt(const CGPoint& point) {
    if (m_hidden || !m_userInteraction || m_alpha <= 0.01) {
        return false;
    }
    const CGPoint inBounds{point.x + m_boundsOrigin.x, point.y + m_boundsOrigin.y};
    for (auto it = m_subviews.rbegin(); it != m_subviews.rend(); ++it) {
        const std::shared_ptr<UIView> view = *it;
        if (view->m_frame.Contains(inBounds) &&
            view->TapAt({inBounds.x - view->m_frame.origin.x, inBounds.y - view->m_frame.origin.y})) {
            return true;
        }
    }
    if (m_recognizers.empty()) {
        return false;
    }
    TakeTap();
    return true;
}

void UIView::TakeTap() {
    MainQueue& queue = MainQueue::GetInstance();
    const double now = queue.Now();
    if (m_tapCount == 0 || now - m_lastTapTime > UITapGestureRecognizer::kTapInterval) {
        m_tapCount = 0;
        ++m_tapSequence;
        for (const auto& recognizer : m_recognizers) {
            recognizer->m_recognizedInSequence = false;
        }
    }
    ++m_tapCount;
    m_lastTapTime = now;
    const std::vector<std::shared_ptr<UITapGestureRecognizer>> recognizers = m_recognizers;
    for (const auto& recognizer : recognizers) {
        if (recognizer->enabled && recognizer->m_waitFor.empty() && recognizer->m_taps == m_tapCount) {
            recognizer->m_recognizedInSequence = true;
            if (recognizer->m_action) {
                recognizer->m_action(*recognizer);
            }
        }
    }
    const std::uint64_t sequence = m_tapSequence;
    const std::weak_ptr<int> alive = m_alive;
    queue.PostAfter(UITapGestureRecognizer::kTapInterval, [this, alive, sequence] {
        if (!alive.expired()) {
            EndTapSequence(sequence);
        }
    });
}

void UIView::EndTapSequence(std::uint64_t sequence) {
    // A later tap of the same sequence posted its own end.
    if (sequence != m_tapSequence ||
        MainQueue::GetInstance().Now() - m_lastTapTime < UITapGestureRecognizer::kTapInterval) {
        return;
    }
    const int taps = m_tapCount;
    m_tapCount = 0;
    const std::vector<std::shared_ptr<UITapGestureRecognizer>> recognizers = m_recognizers;
    for (const auto& recognizer : recognizers) {
        if (!recognizer->enabled || recognizer->m_waitFor.empty() || recognizer->m_taps != taps) {
            continue;
        }
        bool othersFailed = true;
        for (const auto& weak : recognizer->m_waitFor) {
            const auto other = weak.lock();
            if (other != nullptr && other->m_recognizedInSequence) {
                othersFailed = false;
            }
        }
        if (othersFailed) {
            recognizer->m_recognizedInSequence = true;
            if (recognizer->m_action) {
                recognizer->m_action(*recognizer);
            }
        }
    }
}

CGSize UILabel::sizeThatFits(const CGSize& size) const {
    const double unlimited = 0.0;
    const double width = m_numberOfLines == 1 ? unlimited : size.width;
    CGSize fitted = TextMeasure::GetInstance().SizeOf(m_text, m_font, {width, unlimited}, m_numberOfLines);
    return {std::ceil(fitted.width), std::ceil(fitted.height)};
}

void UILabel::sizeToFit() {
    const CGSize size = sizeThatFits(frame().size);
    setFrame({frame().origin.x, frame().origin.y, size.width, size.height});
}

UIImageView::UIImageView(std::shared_ptr<const UIImage> image) : m_image(std::move(image)) {
    const CGSize size = imageSize();
    setFrame({0.0, 0.0, size.width, size.height});
}

CGSize UIImageView::imageSize() const {
    if (m_image == nullptr) {
        return {};
    }
    return {static_cast<double>(m_image->GetWidth()), static_cast<double>(m_image->GetHeight())};
}

CGSize UIImageView::sizeThatFits(const CGSize&) const {
    return imageSize();
}

void UIView::drawRect(UIGraphicsContext& context) {
    context.drawStandardContent();
}

} // namespace Platform
