/*
 * Lays out a progress bar as a coloured fill over its own background, and runs a one-line tip that
 * fades in and out. The bar turns each progress change into a new fill width at once. The tip
 * counts its show and hide calls, so that a delayed hide takes effect only if no later call came
 * in between.
 */
#include "platform/ui/UIProgressView.h"

#include "platform/foundation/MainQueue.h"
#include "platform/ui/UIFade.h"

#include <algorithm>

namespace Platform {

UIProgressView::UIProgressView(const CGRect& frame) : UIView(frame), m_fill(std::make_shared<UIView>()) {
    setBackgroundColor(UIColor::FromBytes(182, 182, 182));
    m_fill->setBackgroundColor(UIColor::FromBytes(0, 122, 255));
    m_fill->setUserInteractionEnabled(false);
    addSubview(m_fill);
    // The fill needs a frame from the start; with progress still 0 it is as high as the bar and
    // has no width.
    layoutSubviews();
}

void UIProgressView::setProgress(float progress, bool /*animated*/) {
    // The clamp keeps the fill inside the bar: 1.5 is stored as 1, and -0.2 as 0.
    m_progress = std::clamp(progress, 0.0f, 1.0f);
    layoutSubviews();
}

void UIProgressView::setProgressTintColor(const UIColor& color) {
    m_fill->setBackgroundColor(color);
}

void UIProgressView::layoutSubviews() {
    const CGRect bounds = this->bounds();
    // A bar 200 wide at progress 0.25 gets a fill 50 wide.
    m_fill->setFrame({0.0, 0.0, bounds.size.width * m_progress, bounds.size.height});
}

UITipView::UITipView(const CGRect& frame) : UIView(frame), m_label(std::make_shared<UILabel>()) {
    setBackgroundColor({0.0, 0.0, 0.0, 0.8});
    setCornerRadius(10.0);
    setHidden(true);
    setAlpha(0.0);
    m_label->setTextColor(UIColor::White());
    m_label->setFont(UIFont::boldSystemFontOfSize(16.0));
    m_label->setTextAlignment(NSTextAlignment::kCenter);
    m_label->setNumberOfLines(1);
    addSubview(m_label);
    layoutSubviews();
}

void UITipView::layoutSubviews() {
    const CGRect bounds = this->bounds();
    // Insets the text by 10 on each side; a tip narrower than 20 gets a label of zero width
    // instead of a negative one.
    m_label->setFrame({10.0, 0.0, std::max(0.0, bounds.size.width - 20.0), bounds.size.height});
}

void UITipView::show(bool animated) {
    // A hide still waiting or fading is called off; a fade under way turns back from where it is shown.
    ++m_generation;
    m_showing = true;
    setHidden(false);
    if (!animated) {
        setAlpha(1.0);
        return;
    }
    UIFade::In(weak_from_this(), kFadeSeconds);
}

void UITipView::hide(bool animated, double afterDelay) {
    // The number taken here is this hide's ticket: a later show or hide raises the counter, and
    // the check below then fails.
    const std::uint64_t generation = ++m_generation;
    if (!animated && afterDelay <= 0.0) {
        FinishHide();
        return;
    }
    const std::weak_ptr<UIView> weak = weak_from_this();
    const auto current = [weak, generation] {
        const auto self = std::static_pointer_cast<UITipView>(weak.lock());
        return self && self->m_generation == generation;
    };
    // After the delay: animated, the tip fades out over kFadeSeconds and is hidden at the end, on time even
    // when the delayed call comes late.
    UIFade::OutAfter(weak, animated, afterDelay, kFadeSeconds, current, [weak] {
        if (const auto self = std::static_pointer_cast<UITipView>(weak.lock())) {
            self->FinishHide();
        }
    });
}

void UITipView::FinishHide() {
    // Clears the flag only now, so the tip counts as showing while its hide waits or fades.
    m_showing = false;
    setAlpha(0.0);
    setHidden(true);
    if (m_removeOnHide) {
        removeFromSuperview();
    }
}

} // namespace Platform
