#include "sdk/payment/UICornerTextView.h"

#include "platform/ui/ScreenFacts.h"
#include "platform/ui/UIGraphicsContext.h"

#include <cmath>
#include <numbers>

std::shared_ptr<UICornerTextView> UICornerTextView::cornerTextView() {
    return std::make_shared<UICornerTextView>();
}

UICornerTextView::UICornerTextView(const Platform::CGRect& frame)
    : Platform::UIView(frame), m_label(std::make_shared<Platform::UILabel>()) {
    m_label->setTag(1);
    m_label->setBackgroundColor(Platform::UIColor::Clear());
    m_label->setTextAlignment(Platform::NSTextAlignment::kCenter);
    addSubview(m_label);
}

void UICornerTextView::layoutSubviews() {
    // The label runs along the diagonal of the orange triangle, its centre pulled in from the corner.
    const double width = frame().size.width;
    const double height = frame().size.height;
    const double labelHeight = m_label->bounds().size.height;
    const double diagonal = std::sqrt(static_cast<float>(width * width + height * height));
    const double offset = Platform::ScreenFacts::GetInstance().GetSystemVersionNumber() < 7.0
                              ? m_label->font().pointSize / 2.0
                              : labelHeight / 4.0;
    const double half = diagonal / 2.0 - offset;
    const double pull = std::sqrt(static_cast<float>(half * half / 2.0));
    m_label->setTransform(Platform::CGAffineTransform::Identity());
    m_label->setFrame({0.0, 0.0, diagonal - 2.0 * labelHeight, labelHeight});
    m_label->setCenter({width - pull, pull});
    m_label->setTransform(Platform::CGAffineTransform::Rotation(std::numbers::pi / 4.0));
}

void UICornerTextView::drawRect(Platform::UIGraphicsContext& context) {
    const double width = frame().size.width;
    const double height = frame().size.height;
    context.setFillColor(Platform::UIColor::FromBytes(255, 119, 0));
    context.fillPath({{0.0, 0.0}, {width, 0.0}, {width, height}});
}
