#pragma once

#include "platform/ui/NSMutableAttributedString.h"
#include "platform/ui/UIGeometry.h"

#include <memory>

namespace Platform {

class UIGraphicsContext;

// A layer that draws an attributed string on one line per "\n", from its top left corner. Ranges without a
// colour take `foregroundColor` (white), ranges without a font the system font at `fontSize` (36). The
// frame is in the owner's points; `transform` applies about the frame's centre, so a scale of 0.5 over a
// frame of (0, 0, W, H) gives the layer bounds of 2W × 2H drawn at half size.
class CATextLayer {
public:
    std::shared_ptr<const NSMutableAttributedString> string;
    UIColor foregroundColor = UIColor::White();
    double fontSize = 36.0;
    CGAffineTransform transform;

    // Setting the frame keeps the bounds it had under the current transform: bounds = frame undone by the
    // transform's scale.
    void setFrame(const CGRect& frame);
    const CGRect& frame() const { return m_frame; }
    CGSize boundsSize() const { return m_boundsSize; }

    // Draws the string into `context`, whose current transform maps the owner's points.
    void drawInContext(UIGraphicsContext& context) const;

private:
    CGRect m_frame;
    CGSize m_boundsSize;
};

} // namespace Platform
