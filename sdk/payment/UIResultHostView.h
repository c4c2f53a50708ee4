#pragma once

#include "platform/ui/UIView.h"

// The result page controller's own view: its subviews keep their margins when it is resized (they grow and
// shrink by what the view gains or loses), so the page can be built before the container gives it its final
// frame. Main thread only.
class UIResultHostView : public Platform::UIView {
public:
    using Platform::UIView::UIView;

    void layoutSubviews() override;

private:
    Platform::CGSize m_placedSize;
    bool m_placed = false;
};
