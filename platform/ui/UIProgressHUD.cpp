/*
 * Builds the indicator's view tree, measures its contents to size and centre the box, and runs its
 * showing and hiding. Setters that affect geometry store the value and ask for a layout, and
 * layoutSubviews then works out every frame afresh. Showing and hiding share a generation counter:
 * each call raises it, so a delayed hide can tell whether a later call has replaced it. Both the
 * immediate and the delayed hide end in FinishHide.
 */
#include "platform/ui/UIProgressHUD.h"

#include "platform/foundation/MainQueue.h"
#include "platform/ui/UIFade.h"

#include <algorithm>

namespace Platform {

namespace {

constexpr double kHudTextGap = 4.0;

} // namespace

std::shared_ptr<UIProgressHUD> UIProgressHUD::initWithView(const UIView& view) {
    const CGRect bounds = view.bounds();
    return std::make_shared<UIProgressHUD>(CGRect(0.0, 0.0, bounds.size.width, bounds.size.height));
}

UIProgressHUD::UIProgressHUD(const CGRect& frame)
    : UIView(frame), m_box(std::make_shared<UIView>()), m_label(std::make_shared<UILabel>()),
      m_details(std::make_shared<UILabel>()) {
    // Starts in the state FinishHide leaves behind: hidden and fully transparent until show is
    // called.
    setHidden(true);
    setAlpha(0.0);
    m_box->setBackgroundColor({0.0, 0.0, 0.0, 0.8});
    m_box->setCornerRadius(10.0);
    m_label->setTextColor(UIColor::White());
    m_label->setFont(UIFont::boldSystemFontOfSize(16.0));
    m_label->setTextAlignment(NSTextAlignment::kCenter);
    m_details->setTextColor(UIColor::White());
    m_details->setFont(UIFont::boldSystemFontOfSize(12.0));
    m_details->setTextAlignment(NSTextAlignment::kCenter);
    m_details->setNumberOfLines(0);
    addSubview(m_box);
    m_box->addSubview(m_label);
    m_box->addSubview(m_details);
    setNeedsLayout();
}

void UIProgressHUD::setMode(UIProgressHUDMode mode) {
    m_mode = mode;
    setNeedsLayout();
}

void UIProgressHUD::setCustomView(std::shared_ptr<UIView> view) {
    if (view == m_customView) {
        return;
    }
    // The old view is detached only while it still sits in the box; one that has since been moved
    // to another parent is left there.
    if (m_customView != nullptr && m_customView->superview() == m_box.get()) {
        m_customView->removeFromSuperview();
    }
    m_customView = std::move(view);
    if (m_customView != nullptr) {
        m_box->addSubview(m_customView);
    }
    setNeedsLayout();
}

void UIProgressHUD::setLabelText(const std::string& text) {
    m_label->setText(text);
    setNeedsLayout();
}

void UIProgressHUD::setDetailsLabelText(const std::string& text) {
    m_details->setText(text);
    setNeedsLayout();
}

void UIProgressHUD::setMargin(double margin) {
    m_margin = margin;
    setNeedsLayout();
}

void UIProgressHUD::setHorizontal(bool horizontal) {
    m_horizontal = horizontal;
    setNeedsLayout();
}

void UIProgressHUD::layoutSubviews() {
    const CGRect bounds = this->bounds();
    // Four margins are held back: two for the padding inside the box and two for the space around
    // it. With a width of 320 and a margin of 20, text gets at most 240, so a text-only box is at
    // most 280 wide and stays 20 from each side.
    const double maxText = std::max(0.0, bounds.size.width - 4.0 * m_margin);
    const bool custom = m_mode == UIProgressHUDMode::kCustomView && m_customView != nullptr;
    // Outside custom-view mode the view remains a subview of the box, so it has to be hidden here
    // rather than just left out of the sums.
    if (m_customView != nullptr) {
        m_customView->setHidden(!custom);
    }
    // The custom view's current frame gives its size, and the frames set below keep that size, so
    // repeated layouts do not make it drift.
    const CGSize customSize = custom ? m_customView->frame().size : CGSize();
    const CGSize labelSize = m_label->text().empty() ? CGSize() : m_label->sizeThatFits({maxText, 0.0});
    const CGSize detailSize = m_details->text().empty() ? CGSize() : m_details->sizeThatFits({maxText, 0.0});
    const double labelWidth = std::min(labelSize.width, maxText);
    const double detailWidth = std::min(detailSize.width, maxText);
    const double textWidth = std::max(labelWidth, detailWidth);
    const double textHeight = labelSize.height + detailSize.height +
                              (labelSize.height > 0.0 && detailSize.height > 0.0 ? kHudTextGap : 0.0);
    // Space between the custom view and the texts is added only when both are there; otherwise the
    // box would be lopsided around a single item.
    const bool gap = custom && textHeight > 0.0;
    double width = 0.0;
    double height = 0.0;
    if (m_horizontal) {
        width = customSize.width + (gap ? m_margin : 0.0) + textWidth;
        height = std::max(customSize.height, textHeight);
    } else {
        width = std::max(customSize.width, textWidth);
        height = customSize.height + (gap ? kHudTextGap : 0.0) + textHeight;
    }
    // Width and height so far cover the contents alone; the margin is added on each side here. A
    // label of 100 by 20 in bounds of 320 by 480 with margin 20 gives a box at (90, 210) of 140 by
    // 60.
    const CGRect box{(bounds.size.width - width) / 2.0 - m_margin,
                     (bounds.size.height - height) / 2.0 - m_margin, width + 2.0 * m_margin,
                     height + 2.0 * m_margin};
    m_box->setFrame(box);
    double textX = m_margin;
    double textY = m_margin;
    if (custom) {
        if (m_horizontal) {
            m_customView->setFrame({m_margin, m_margin + (height - customSize.height) / 2.0, customSize.width,
                                    customSize.height});
            textX = m_margin + customSize.width + (gap ? m_margin : 0.0);
            textY = m_margin + (height - textHeight) / 2.0;
        } else {
            m_customView->setFrame(
                {m_margin + (width - customSize.width) / 2.0, m_margin, customSize.width, customSize.height});
            textY = m_margin + customSize.height + (gap ? kHudTextGap : 0.0);
        }
    }
    // Side by side, the texts are centred within their own column; stacked, within the full
    // content width, which a wide custom view may have set.
    const double columnWidth = m_horizontal ? textWidth : width;
    m_label->setFrame({textX + (columnWidth - labelWidth) / 2.0, textY, labelWidth, labelSize.height});
    const double detailY = textY + labelSize.height + (labelSize.height > 0.0 ? kHudTextGap : 0.0);
    m_details->setFrame({textX + (columnWidth - detailWidth) / 2.0, detailY, detailWidth, detailSize.height});
}

void UIProgressHUD::show(bool animated) {
    // A hide still waiting or fading is called off; a fade under way turns back from where it is shown.
    ++m_generation;
    // This stays true through a hide's delay and fade, and only FinishHide clears it.
    m_showing = true;
    setHidden(false);
    setNeedsLayout();
    if (!animated) {
        setAlpha(1.0);
        return;
    }
    UIFade::In(weak_from_this(), kFadeSeconds);
}

void UIProgressHUD::hide(bool animated) {
    hide(animated, 0.0);
}

void UIProgressHUD::hide(bool animated, double afterDelay) {
    // Raising the counter makes any earlier hide out of date, so of several hides in a row only
    // the last can finish.
    const std::uint64_t generation = ++m_generation;
    // Without animation or delay the hide completes before this call returns, delegate callback
    // included.
    if (!animated && afterDelay <= 0.0) {
        FinishHide();
        return;
    }
    // The callbacks hold a weak pointer, so a waiting hide does not keep the indicator alive; once
    // it is gone, the check yields false.
    const std::weak_ptr<UIView> weak = weak_from_this();
    const auto current = [weak, generation] {
        const auto self = std::static_pointer_cast<UIProgressHUD>(weak.lock());
        return self && self->m_generation == generation;
    };
    // After the delay: animated, the indicator fades out over kFadeSeconds and is hidden at the end, on time
    // even when the delayed call comes late.
    UIFade::OutAfter(weak, animated, afterDelay, kFadeSeconds, current, [weak] {
        // The locked pointer keeps the indicator alive until FinishHide returns, even if leaving
        // the superview drops another owner.
        if (const auto self = std::static_pointer_cast<UIProgressHUD>(weak.lock())) {
            self->FinishHide();
        }
    });
}

void UIProgressHUD::FinishHide() {
    m_showing = false;
    setAlpha(0.0);
    setHidden(true);
    if (m_removeOnHide) {
        removeFromSuperview();
    }
    // The delegate is told last, so it finds the indicator already hidden and, if so set, out of
    // its superview.
    if (m_delegate != nullptr) {
        m_delegate->hudWasHidden(*this);
    }
}

} // namespace Platform
