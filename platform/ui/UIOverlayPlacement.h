#pragma once

#include "platform/ui/UIGeometry.h"

#include <vector>

namespace Platform {

// Where the screen shows a place held by a native view (a web page's window), as the layers over the game
// stack: its frame in the points of the game's window, whether it shows, the parts of the frame nothing of
// the screen lies over (only those show the page), and whether the pages shown changed order, so each one,
// placed lowest first, goes over those placed before it.
struct UIOverlayPlacement {
    CGRect frame;
    bool visible = false;
    // The parts of `frame` that show; the whole frame when nothing lies over it, none when all is covered.
    std::vector<CGRect> parts;
    bool restack = false;

    // Nothing lies over any of the frame.
    bool IsWhole() const { return parts.size() == 1 && parts.front() == frame; }
};

} // namespace Platform
