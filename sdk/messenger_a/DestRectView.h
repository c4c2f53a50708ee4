#pragma once

#include "platform/ui/UIGraphicsContext.h"
#include "platform/ui/UIView.h"

// The white one-point frame line around the head-image page's crop window; its inside stays clear.
class DestRectView : public Platform::UIView {
public:
    using Platform::UIView::UIView;
    static constexpr double kLineWidth = 1.0;
    Platform::UIColor lineColor() const { return Platform::UIColor::White(); }

    // The outline of the bounds, stroked inside them so that none of it is cut at the view's edges.
    void drawRect(Platform::UIGraphicsContext& context) override {
        Platform::UIView::drawRect(context);
        const double w = bounds().size.width;
        const double h = bounds().size.height;
        const double line = kLineWidth;
        context.setFillColor(lineColor());
        context.fillRect({0.0, 0.0, w, line});
        context.fillRect({0.0, h - line, w, line});
        context.fillRect({0.0, line, line, h - 2.0 * line});
        context.fillRect({w - line, line, line, h - 2.0 * line});
    }
};
