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
    // `roots` are the trees on screen now (none: every overlay placed before goes off screen); `area` is the
    // part shown, in the coordinates the overlays' frames in their roots use.
    void Place(const std::vector<UIView*>& roots, const CGRect& area);

private:
    void Collect(UIView& view, const CGRect& area, bool visible, std::vector<std::shared_ptr<UIView>>& seen);

    // The overlays in the trees at the last placement.
    std::vector<std::weak_ptr<UIView>> m_placed;
};

} // namespace Platform
