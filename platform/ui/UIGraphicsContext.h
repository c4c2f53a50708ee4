#pragma once

#include "platform/ui/UIGeometry.h"

#include <vector>

namespace Platform {

class NSMutableAttributedString;
class UIImage;
class UILabel;
class UIView;
class UIViewPainter;
struct UIFont;

// The drawing surface a view's drawRect receives: a current transform (the view's points to the painter's
// pixels at first), a fill colour and a clip, kept on a state stack. Made by the painter for one view.
class UIGraphicsContext {
public:
    UIGraphicsContext(UIViewPainter& painter, const UIView& view, const CGAffineTransform& toPixels,
                      double alpha);
    ~UIGraphicsContext();
    UIGraphicsContext(const UIGraphicsContext&) = delete;
    UIGraphicsContext& operator=(const UIGraphicsContext&) = delete;

    const UIView& view() const { return m_view; }
    // The current transform, points to pixels.
    const CGAffineTransform& currentTransform() const { return m_state.back().toPixels; }

    void saveGState();
    // Undoes the transform, colour and clips since the matching save; unmatched restores are ignored.
    void restoreGState();
    // Applies `transform` to the coordinates drawn next (before the current transform).
    void concatCTM(const CGAffineTransform& transform);
    void translateCTM(double x, double y);
    void scaleCTM(double x, double y);
    void rotateCTM(double angle);

    void setFillColor(const UIColor& color);
    // Fills the polygon (non-zero winding) with the fill colour; fewer than three points draw nothing.
    void fillPath(const std::vector<CGPoint>& polygon);
    void fillRect(const CGRect& rect);
    // Limits what is drawn next to the rectangle, until the state is restored.
    void clipToRect(const CGRect& rect);
    // The picture stretched over the rectangle.
    void drawImage(const UIImage& image, const CGRect& rect);

    // The string laid out from the rectangle's top left corner; ranges without a font or colour take the
    // defaults given.
    void drawAttributedString(const NSMutableAttributedString& string, const CGRect& rect,
                              const UIFont& defaultFont, const UIColor& defaultColor);
    // A label's text as the label shows it (font, colour, alignment, lines), within the rectangle.
    void drawLabelText(const UILabel& label, const CGRect& rect);
    // The view's standard content (what UIView::drawRect paints).
    void drawStandardContent();
    // Another view's tree (its place, transform and alpha included), as a subview here would be painted.
    void drawView(const UIView& view);

private:
    struct State {
        CGAffineTransform toPixels;
        UIColor fill;
        std::size_t clips = 0;
    };

    UIViewPainter& m_painter;
    const UIView& m_view;
    double m_alpha;
    std::size_t m_baseClips;
    std::vector<State> m_state;
};

} // namespace Platform
