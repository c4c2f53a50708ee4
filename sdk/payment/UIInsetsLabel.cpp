/*
 * Draws a label's text in its own bounds shrunk by the insets, and derives a drawing signature
 * from inset values.
 */
#include "sdk/payment/UIInsetsLabel.h"

#include "platform/ui/UIGraphicsContext.h"

#include <cstring>

// A 100 by 40 rectangle at the origin with insets top 5, left 10, bottom 5, right 20 becomes (10,
// 5, 70, 30).
Platform::CGRect UIInsetsLabel::textRect(const Platform::CGRect& rect) const {
    return {rect.origin.x + m_insets.left, rect.origin.y + m_insets.top,
            rect.size.width - m_insets.left - m_insets.right,
            rect.size.height - m_insets.top - m_insets.bottom};
}

void UIInsetsLabel::drawRect(Platform::UIGraphicsContext& context) {
    context.drawLabelText(*this, textRect({0.0, 0.0, frame().size.width, frame().size.height}));
}

std::uint64_t UIInsetsLabel::drawingSignature() const {
    const double values[] = {m_insets.top, m_insets.left, m_insets.bottom, m_insets.right};
    std::uint64_t digest = 0;
    std::memcpy(&digest, &values[0], sizeof digest);
    for (const double v : values) {
        std::uint64_t bits = 0;
        // memcpy reads the double's bits without breaking the aliasing rules.
        std::memcpy(&bits, &v, sizeof bits);
        digest = (digest ^ bits) * 1099511628211ull;
    }
    return digest;
}
