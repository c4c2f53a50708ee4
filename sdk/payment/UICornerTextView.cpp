#include "sdk/payment/UICornerTextView.h"

#include <cmath>
#include <numbers>

std::shared_ptr<UICornerTextView> UICornerTextView::cornerTextView() {
    return std::make_shared<UICornerTextView>();
}

UICornerTextView::UICornerTextView() : m_label(std::make_shared<Platform::UILabel>()) {
    m_label->setTextAlignment(Platform::NSTextAlignment::kCenter);
    addSubview(m_label);
}

void UICornerTextView::layoutSubviews() {
    // The label lies along the diagonal band of the upper-right triangle.
    const double width = frame().size.width;
    const double height = frame().size.height;
    const double labelHeight = m_label->frame().size.height;
    const double length = width * std::numbers::sqrt2 - 2.0 * labelHeight;
    const double shift = labelHeight * std::numbers::sqrt2 / 8.0;
    m_label->setTransform(Platform::CGAffineTransform::Identity());
    m_label->setFrame({0.0, 0.0, length > 0.0 ? length : 0.0, labelHeight});
    m_label->setCenter({width / 2.0 + shift, height / 2.0 - shift});
    m_label->setTransform(Platform::CGAffineTransform::Rotation(std::numbers::pi / 4.0));
}
