#pragma once

#include "platform/ui/UIOverlayPlacement.h"
#include "platform/ui/UIView.h"

#include <functional>

namespace Platform {

// A place in the view tree held by a native view of its own (a web page's window): the tree paints nothing
// there, and the screen tells the native view where it is, whether it shows and which parts of it nothing
// lies over, every frame the layers over the game are placed.
class UIOverlayView : public UIView {
public:
    using Placement = std::function<void(const UIOverlayPlacement& placement)>;

    UIOverlayView() = default;
    explicit UIOverlayView(const CGRect& frame) : UIView(frame) {}

    void setPlacement(Placement placement) { m_placement = std::move(placement); }
    void Place(const UIOverlayPlacement& placement) {
        m_placed = placement;
        // A copy: the native view may drop its place while it follows it.
        if (const Placement follow = m_placement) {
            follow(placement);
        }
    }
    // The last placement the screen gave it.
    const UIOverlayPlacement& GetPlacement() const { return m_placed; }

private:
    Placement m_placement;
    UIOverlayPlacement m_placed;
};

} // namespace Platform
