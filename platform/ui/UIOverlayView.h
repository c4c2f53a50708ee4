#pragma once

#include "platform/ui/UIView.h"

#include <functional>

namespace Platform {

// A place in the view tree held by a native view of its own (a web page's window): the tree paints nothing
// there, and whoever shows the tree on screen tells the native view where it is and whether it shows.
class UIOverlayView : public UIView {
public:
    // `frame` in the points of the game's window; `visible` false takes the native view off screen.
    using Placement = std::function<void(const CGRect& frame, bool visible)>;

    UIOverlayView() = default;
    explicit UIOverlayView(const CGRect& frame) : UIView(frame) {}

    void setPlacement(Placement placement) { m_placement = std::move(placement); }
    void Place(const CGRect& frame, bool visible) {
        if (m_placement) {
            m_placement(frame, visible);
        }
    }

private:
    Placement m_placement;
};

} // namespace Platform
