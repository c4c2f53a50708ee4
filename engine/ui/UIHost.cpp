/*
 * Holds the pointer to the registered host and turns rectangles of the virtual UI screen, centred
 * on the origin, into viewport pixels.
 */
#include "engine/ui/UIHost.h"

namespace Game {

namespace {

UIHost* g_uiHost = nullptr;

} // namespace

UIHost* UIHost::GetHost() {
    return g_uiHost;
}

void UIHost::SetHost(UIHost* host) {
    g_uiHost = host;
}

UIHost::PixelRect UIHost::ScreenRectToViewPixels(const UIRect& r, const PixelRect& v, const UIRect& s) {
    const float bottom = static_cast<float>(v.y - v.height);
    const float vw = static_cast<float>(v.width);
    const float vh = static_cast<float>(v.height);
    // Edges are truncated separately and sizes are their differences, so rectangles with an equal
    // edge value meet without a gap. A view 1600 pixels wide at x 0 puts UI x 0 at pixel 800.
    const int left = static_cast<int>(static_cast<float>(v.x) + vw * (r.x / s.width + 0.5f));
    const int right = static_cast<int>(static_cast<float>(v.x) + vw * ((r.x + r.width) / s.width + 0.5f));
    const int low = static_cast<int>(bottom + vh * ((r.y - r.height) / s.height + 0.5f));
    const int high = static_cast<int>(bottom + vh * (r.y / s.height + 0.5f));
    return PixelRect(left, high, right - left, high - low);
}

UIHost::UIRect UIHost::MakeUIScreenRect(float aspect) {
    const float width = GetUIScreenWidth(aspect);
    return UIRect(-width * 0.5f, kUIScreenHeight * 0.5f, width, kUIScreenHeight);
}

} // namespace Game
