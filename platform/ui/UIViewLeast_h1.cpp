/*
 * Draws the standard content, for views that do not override drawRect.
 */
#include "platform/ui/UIGraphicsContext.h"
#include "platform/ui/UIView.h"

namespace Platform {

void UIView::drawRect(UIGraphicsContext& context) {
    context.drawStandardContent();
}

} // namespace Platform
