#pragma once

#include "platform/ui/UIGeometry.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIScreenWindow.h"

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
// after it covers show (the views after it in its tree, the layers above its own). Those parts are worked out
// again only when what lies over the overlay changed where it lies: a view moving within what its layer
// covers anyway (a notice's text through its band) or away from the overlay changes nothing. An overlay
// placed before that is no longer in the layers goes off screen. Main thread.
class UIOverlayPlacer {
public:
    // One layer of the screen, lowest first: the trees whose overlays it holds (their frames in the points
    // of the game's window as PresentedFrameOnScreen gives them), the tree it paints, which lies at `frame`
    // on the game's window, and its pictures where they are shown (UIScreenWindow::GetParts), `scale`
    // pixels a point.
    struct Layer {
        const UIView* painted = nullptr;
        std::vector<UIView*> trees;
        CGRect frame;
        std::vector<UIScreenWindow::Part> parts;
        double scale = 1.0;
        // Changes whenever a picture of the layer is painted again.
        std::uint64_t version = 0;
    };

    // `screen` is the game window's bounds. No layers: every overlay placed before goes off screen.
    void Place(const std::vector<Layer>& layers, const CGRect& screen);

private:
    struct Known {
        std::uint64_t key = 0;
        std::vector<CGRect> parts;
    };

    // Whether a layer's still pictures cover every point of `area`, so nothing moving in it changes what
    // they cover there; kept for the layer's version.
    bool StillsCover(const Layer& layer, const CGRect& area);

    // The overlays of the last placement, lowest first, and what each one's parts were made from.
    std::vector<std::weak_ptr<UIView>> m_placed;
    std::vector<const UIView*> m_shownOrder;
    std::map<const UIView*, Known> m_known;
    struct Covered {
        std::uint64_t version = 0;
        bool covered = false;
        bool computed = false;
        bool used = false;
    };
    std::map<std::pair<const UIView*, std::uint64_t>, Covered> m_covered;
};

} // namespace Platform
