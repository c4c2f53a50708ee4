/*
 * Draws text through a scaling transform: setFrame derives the unscaled bounds and drawInContext
 * maps them back onto the frame. Set `transform` before the frame, as changing it later does not
 * recompute the bounds.
 */
#include "platform/ui/CATextLayer.h"

#include "platform/ui/UIGraphicsContext.h"

#include <cmath>

namespace Platform {

void CATextLayer::setFrame(const CGRect& frame) {
    m_frame = frame;
    // Axis lengths ignore rotation. At scale 0.5 a 100 × 40 frame gives 200 × 80 bounds; a zero
    // scale gives zero.
    const double sx = std::hypot(transform.a, transform.b);
    const double sy = std::hypot(transform.c, transform.d);
    m_boundsSize = {sx > 0.0 ? frame.size.width / sx : 0.0, sy > 0.0 ? frame.size.height / sy : 0.0};
}

void CATextLayer::drawInContext(UIGraphicsContext& context) const {
    if (string == nullptr) {
        return;
    }
    context.saveGState();
    // Layer bounds to the owner's points: about the bounds' centre through the transform, onto the frame's
    // centre.
    context.translateCTM(m_frame.GetMidX(), m_frame.GetMidY());
    context.concatCTM(transform);
    context.translateCTM(-m_boundsSize.width / 2.0, -m_boundsSize.height / 2.0);
    context.drawAttributedString(*string, {0.0, 0.0, m_boundsSize.width, m_boundsSize.height},
                                 UIFont::systemFontOfSize(fontSize), foregroundColor);
    context.restoreGState();
}

} // namespace Platform
