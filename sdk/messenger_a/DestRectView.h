#pragma once

#include "platform/ui/UIView.h"

// The white one-point frame line around the head-image page's crop window; its inside stays clear.
class DestRectView : public Platform::UIView {
public:
    using Platform::UIView::UIView;
    static constexpr double kLineWidth = 1.0;
    Platform::UIColor lineColor() const { return Platform::UIColor::White(); }
};
