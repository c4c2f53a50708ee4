/*
 * Gives a view's drawing code a stack of states (transform, fill colour, clip count) over a shared
 * painter. Drawing calls read the top state, turn their geometry into pixels through its transform
 * and hand it to the painter with the context's alpha. Clips live in the painter's own stack, so
 * the context remembers counts and pops back to them.
 */
#include "platform/ui/UIGraphicsContext.h"

#include "platform/ui/UIImage.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewPainter.h"

#include <cmath>

namespace Platform {

namespace {} // namespace

UIGraphicsContext::UIGraphicsContext(UIViewPainter& painter, const UIView& view,
                                     const CGAffineTransform& toPixels, double alpha)
    : m_painter(painter), m_view(view), m_alpha(alpha), m_baseClips(painter.ClipCount()) {
    m_state.push_back({toPixels, UIColor::Black(), m_baseClips});
}

// Drops clips that drawing code pushed without a matching restore, leaving the painter with the
// count it had at construction.
UIGraphicsContext::~UIGraphicsContext() {
    m_painter.PopClipsTo(m_baseClips);
}

void UIGraphicsContext::saveGState() {
    State copy = m_state.back();
    // The copy records the clip count at this moment, so the matching restore removes just the
    // clips added since.
    copy.clips = m_painter.ClipCount();
    m_state.push_back(copy);
}

void UIGraphicsContext::restoreGState() {
    // The first state is never popped, so an extra restore is ignored and back() stays valid.
    if (m_state.size() < 2) {
        return;
    }
    m_painter.PopClipsTo(m_state.back().clips);
    m_state.pop_back();
}

void UIGraphicsContext::concatCTM(const CGAffineTransform& transform) {
    // The new transform acts on points before those already set. After translateCTM(10, 0) and
    // scaleCTM(2, 2), the point (1, 1) becomes (2, 2), then (12, 2), before the initial transform
    // to pixels.
    m_state.back().toPixels = CGAffineTransform::Concat(transform, m_state.back().toPixels);
}

void UIGraphicsContext::translateCTM(double x, double y) {
    concatCTM({1.0, 0.0, 0.0, 1.0, x, y});
}

void UIGraphicsContext::scaleCTM(double x, double y) {
    concatCTM({x, 0.0, 0.0, y, 0.0, 0.0});
}

void UIGraphicsContext::rotateCTM(double angle) {
    concatCTM(CGAffineTransform::Rotation(angle));
}

void UIGraphicsContext::setFillColor(const UIColor& color) {
    m_state.back().fill = color;
}

void UIGraphicsContext::fillPath(const std::vector<CGPoint>& polygon) {
    if (polygon.size() < 3) {
        return;
    }
    std::vector<CGPoint> device;
    device.reserve(polygon.size());
    for (const CGPoint& point : polygon) {
        device.push_back(currentTransform().Apply(point));
    }
    UIColor color = m_state.back().fill;
    // Scales a local copy, so the stored fill colour keeps its own alpha: 0.5 under a context
    // alpha of 0.5 paints at 0.25.
    color.alpha *= m_alpha;
    m_painter.FillPolygon(device, color);
}

void UIGraphicsContext::fillRect(const CGRect& rect) {
    fillPath({{rect.GetMinX(), rect.GetMinY()},
              {rect.GetMaxX(), rect.GetMinY()},
              {rect.GetMaxX(), rect.GetMaxY()},
              {rect.GetMinX(), rect.GetMaxY()}});
}

void UIGraphicsContext::clipToRect(const CGRect& rect) {
    // The painter takes a transform and a size, so the rectangle's origin goes in as a translation
    // applied first. The clip lasts until the enclosing state is restored or the context ends.
    m_painter.PushClip(
        CGAffineTransform::Concat({1.0, 0.0, 0.0, 1.0, rect.origin.x, rect.origin.y}, currentTransform()),
        rect.size, 0.0);
}

void UIGraphicsContext::drawImage(const UIImage& image, const CGRect& rect) {
    m_painter.FillImage(
        CGAffineTransform::Concat({1.0, 0.0, 0.0, 1.0, rect.origin.x, rect.origin.y}, currentTransform()),
        rect.size, image, m_alpha);
}

void UIGraphicsContext::drawAttributedString(const NSMutableAttributedString& string, const CGRect& rect,
                                             const UIFont& defaultFont, const UIColor& defaultColor) {
    m_painter.PaintAttributedString(string, rect, defaultFont, defaultColor, currentTransform(), m_alpha);
}

void UIGraphicsContext::drawLabelText(const UILabel& label, const CGRect& rect) {
    m_painter.PaintLabel(label, currentTransform(), m_alpha, rect);
}

void UIGraphicsContext::drawStandardContent() {
    m_painter.PaintStandardContent(m_view, currentTransform(), m_alpha);
}

void UIGraphicsContext::drawView(const UIView& view) {
    // Paints another view under the current transform and alpha, so translations and scales set
    // here move and size it too.
    m_painter.PaintTree(view, currentTransform(), m_alpha);
}

} // namespace Platform
