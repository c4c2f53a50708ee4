/*
 * Builds the pair of rectangles that relates UI units to pixels and derives the scale factors from
 * it. FromContext uses the sizes carried by a render pass and falls back to FromManager, which
 * asks the UI host. The conversions divide through Ratio, so a zero divisor gives 0 rather than an
 * infinite scale.
 */
#include "engine/ui/UIScreenMetrics.h"

#include "engine/ui/UIHost.h"

#include "engine/ui/UIRenderContext.h"

namespace Game {

namespace {

float Ratio(float a, float b) {
    return b != 0 ? a / b : 0.0f;
}

} // namespace

UIScreenMetrics UIScreenMetrics::FromManager() {
    UIScreenMetrics metrics;
    if (const UIHost* host = UIHost::GetHost()) {
        metrics.screen = host->GetUIScreenRect();
        metrics.viewport = host->GetViewRect();
    } else {
        // No surface yet: the default screen over no viewport.
        metrics.screen = UIHost::MakeUIScreenRect(UIHost::kDefaultViewAspect);
    }
    return metrics;
}

UIScreenMetrics UIScreenMetrics::FromContext(const UIRenderContext& context) {
    // One missing size drops the whole context, so screen and viewport come from the same source.
    if (context.viewportWidth == 0 || context.viewportHeight == 0 || context.viewRect[2] <= 0 ||
        context.viewRect[3] <= 0) {
        return FromManager();
    }
    UIScreenMetrics metrics;
    metrics.screen = Engine::Rectangle<float, true>(context.viewRect[0], context.viewRect[1],
                                                    context.viewRect[2], context.viewRect[3]);
    const int width = static_cast<int>(context.viewportWidth);
    const int height = static_cast<int>(context.viewportHeight);
    // The pass's viewport places the pixels on the surface (a letterboxed one starts above the bottom edge);
    // without one they count from the surface's corner.
    const bool placed = context.secondVector[3] > 0;
    const int left = placed ? static_cast<int>(context.secondVector[0]) : 0;
    // The default top is the height, not 0: an unplaced 1280 by 720 pass gets left 0 and top 720,
    // which puts its bottom edge at 0.
    const int top = placed ? static_cast<int>(context.secondVector[1]) : height;
    metrics.viewport = Engine::Rectangle<int, true>(left, top, width, height);
    return metrics;
}

// A viewport 720 pixels high over a screen 2 units high gives 360.
float UIScreenMetrics::PixelsPerUnitY() const {
    return Ratio(static_cast<float>(viewport.height), screen.height);
}

float UIScreenMetrics::PixelsPerUnitX() const {
    return Ratio(static_cast<float>(viewport.width), screen.width);
}

float UIScreenMetrics::UnitsPerPixelX() const {
    return Ratio(screen.width, static_cast<float>(viewport.width));
}

float UIScreenMetrics::UnitsPerPixelY() const {
    return Ratio(screen.height, static_cast<float>(viewport.height));
}

} // namespace Game
