#pragma once

#include "platform/ui/UIGeometry.h"

#include <memory>
#include <vector>

namespace Platform {

class UIView;

// Puts the native views of shown trees (the overlay views in them) where the trees show them: an overlay is
// on screen while it and every view above it are visible and it lies at least partly inside the area shown;
// an overlay placed before that is no longer in the trees goes off screen. Main thread.
class UIOverlayPlacer {
public:
    // `roots` are the trees on screen now (none: every overlay placed before goes off screen); `origin` is
    // where the roots' coordinates start in the game window's points and `area` the part shown there. An
    // overlay is placed where the screen shows it now, animations under way included, so a native view
    // rides along with a tree that slides.
    void Place(const std::vector<UIView*>& roots, const CGRect& area, const CGPoint& origin = {});

private:
    void Collect(UIView& view, const CGRect& area, const CGPoint& origin, bool visible,
                 std::vector<std::shared_ptr<UIView>>& seen);

    // The overlays in the trees at the last placement.
    std::vector<std::weak_ptr<UIView>> m_placed;
};

} // namespace Platform
