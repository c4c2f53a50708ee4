/*
 * Keeps two labels in step. setText and setFont feed both the attributed label on screen and a
 * plain one that is never added as a subview, and layoutSubviews centres the first by the size of
 * the second. The box image stays behind because it is added first.
 */
#include "sdk/payment/UIDotBorderedAttributeLabel.h"

#include "sdk/payment/CommonUtility.h"
#include "sdk/payment/CorraRZAttributedLabel.h"

UIDotBorderedAttributeLabel::UIDotBorderedAttributeLabel(const Platform::CGRect& frame)
    : Platform::UIView(frame) {
    initAllSubviews();
}

void UIDotBorderedAttributeLabel::initAllSubviews() {
    auto box = std::make_shared<Platform::UIImageView>(CommonUtility::imageNamed("kavobill_dashbox"));
    box->setTag(kTagBox);
    box->setFrame({0.0, 0.0, frame().size.width, frame().size.height});
    addSubview(box);
    m_text = std::make_shared<CorraRZAttributedLabel>();
    m_text->setTag(kTagText);
    m_text->setBackgroundColor(Platform::UIColor::Clear());
    addSubview(m_text);
    setCornerRadius(2.0);
}

void UIDotBorderedAttributeLabel::setText(const std::string& text) {
    m_text->setText(text);
    m_text->sizeToFit();
    m_label.setText(text);
    m_label.sizeToFit();
    setNeedsLayout();
}

std::string UIDotBorderedAttributeLabel::text() const {
    return m_text->text();
}

// Goes to the visible label alone, since colour has no effect on the measured size.
bool UIDotBorderedAttributeLabel::setColor(const Platform::UIColor& color, long index, long length) {
    return m_text->setColor(color, index, length);
}

bool UIDotBorderedAttributeLabel::setFont(const Platform::UIFont& font, long index, long length) {
    const bool set = m_text->setFont(font, index, length);
    m_label.setFont(font);
    m_label.sizeToFit();
    return set;
}

void UIDotBorderedAttributeLabel::layoutSubviews() {
    const double width = frame().size.width;
    const double height = frame().size.height;
    // The view's own tag may be 0 too: look among the subviews only.
    for (const std::shared_ptr<Platform::UIView>& child : subviews()) {
        // The box is the first child added, so the loop stops at the first match; the text label
        // is ruled out by identity as well as by tag.
        if (child->tag() == kTagBox && child != m_text) {
            child->setFrame({0.0, 0.0, width, height});
            break;
        }
    }
    const Platform::CGSize measured = m_label.frame().size;
    // A 100 wide view with text measured at 40 puts the text at x = 30, leaving 30 on both sides.
    m_text->setFrame(
        {(width - measured.width) / 2.0, (height - measured.height) / 2.0, measured.width, measured.height});
}
