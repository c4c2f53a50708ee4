/*
 * Paints a button's outline as four filled strips and folds the border's width and colour into one
 * number, both from the fields setBorder writes.
 */
#include "platform/ui/UIButton.h"

#include "platform/ui/UIGraphicsContext.h"

#include <algorithm>
#include <bit>

namespace Platform {

void UIButton::drawRect(UIGraphicsContext& context) {
    UIView::drawRect(context);
    const CGSize size = bounds().size;
    const double width = std::min({m_borderWidth, size.width / 2.0, size.height / 2.0});
    if (width <= 0.0) {
        return;
    }
    // Saved and restored so that the border's fill colour does not leak into later drawing on this
    // context.
    context.saveGState();
    context.setFillColor(m_borderColor);
    context.fillRect(CGRect(0.0, 0.0, size.width, width));
    context.fillRect(CGRect(0.0, size.height - width, size.width, width));
    context.fillRect(CGRect(0.0, width, width, size.height - 2.0 * width));
    context.fillRect(CGRect(size.width - width, width, width, size.height - 2.0 * width));
    context.restoreGState();
}

std::uint64_t UIButton::drawingSignature() const {
    if (m_borderWidth <= 0.0) {
        return 0;
    }
    // Starts from the width's exact bits, so even a tiny change of width alters the starting
    // value. The button's size plays no part.
    std::uint64_t digest = std::bit_cast<std::uint64_t>(m_borderWidth);
    for (const double channel :
         {m_borderColor.red, m_borderColor.green, m_borderColor.blue, m_borderColor.alpha}) {
        digest = (digest ^ std::bit_cast<std::uint64_t>(channel)) * 1099511628211ull;
    }
    return digest;
}

} // namespace Platform
