#pragma once

#include "engine/core/Rectangle.h"

namespace Game {

struct UIRenderContext;

// The sizes that relate UI units to pixels: the UI screen rectangle and the viewport it is drawn into.
// Views take them from the render context while drawing and from the UI host otherwise; a context
// that does not carry them (zero sizes) falls back to the host's.
struct UIScreenMetrics {
    Engine::Rectangle<float, true> screen;
    // Pixels; y is the top edge counted upwards from the bottom of the surface.
    Engine::Rectangle<int, true> viewport;

    static UIScreenMetrics FromManager();
    static UIScreenMetrics FromContext(const UIRenderContext& context);

    // Pixels per UI unit, vertically and horizontally; 0 without a viewport.
    float PixelsPerUnitY() const;
    float PixelsPerUnitX() const;
    // UI units per pixel; 0 without a viewport.
    float UnitsPerPixelX() const;
    float UnitsPerPixelY() const;
};

} // namespace Game
