#pragma once

#include <X11/Xlib.h>

#include <vector>

namespace WebTests {

// A window's place in its parent's pixels, as the X server has it now: x, y, width, height.
inline std::vector<int> WindowPlace(Display* display, Window window) {
    Window root = 0;
    int x = 0;
    int y = 0;
    unsigned int width = 0;
    unsigned int height = 0;
    unsigned int border = 0;
    unsigned int depth = 0;
    XGetGeometry(display, window, &root, &x, &y, &width, &height, &border, &depth);
    return {x, y, static_cast<int>(width), static_cast<int>(height)};
}

} // namespace WebTests
