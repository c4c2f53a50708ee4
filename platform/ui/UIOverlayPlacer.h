#pragma once

#include "platform/ui/UIGeometry.h"
#include "platform/ui/UIImage.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace Platform {

class UIView;
class UIOverlayView;

// Puts the native views of the layers over the game (the overlay views in their trees) where the screen
// shows them, stacked as the layers are: an overlay shows while it and every view above it are visible and
// some of it lies on the screen, inside the views that clip it; only the parts of it that nothing painted
// after it covers show (the views after it in its tree, the layers above its own). An overlay placed before
// that is no longer in the layers goes off screen. Main thread.
class UIOverlayPlacer {
public:
    // One layer of the screen, lowest first: the trees whose overlays it holds (their frames in the points
    // of the game's window as PresentedFrameOnScreen gives them), the tree it paints and its picture, which
    // lies at `frame` on the game's window, `scale` pixels a point.
    struct Layer {
        const UIView* painted = nullptr;
        std::vector<UIView*> trees;
        CGRect frame;
        const UIImage* picture = nullptr;
        double scale = 1.0;
        // Changes whenever the picture is painted again.
        std::uint64_t version = 0;
    };

    // `screen` is the game window's bounds. No layers: every overlay placed before goes off screen.
    void Place(const std::vector<Layer>& layers, const CGRect& screen);

private:
    struct Known {
        std::uint64_t key = 0;
        std::vector<CGRect> parts;
    };

    // The overlays of the last placement, lowest first, and what each one's parts were made from.
    std::vector<std::weak_ptr<UIView>> m_placed;
    std::vector<const UIView*> m_shownOrder;
    std::map<const UIView*, Known> m_known;
};

} // namespace Platform
