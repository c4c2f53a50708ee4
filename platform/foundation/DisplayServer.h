#pragma once

#include <cstdlib>
#include <cstring>

namespace Platform {

// The display server the program's windows open on, as the game's window picks it: the one SDL is told to
// use (SDL_VIDEODRIVER "x11" or "wayland"), else X11 where DISPLAY is set (Xwayland included), else Wayland
// where WAYLAND_DISPLAY is; null without either. The web pages and dialogs open on the same one, so they
// lie over the game's window where it places them.
inline const char* DesktopDisplayServer() {
    const auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr && value[0] != '\0' ? value : nullptr;
    };
    if (const char* chosen = set("SDL_VIDEODRIVER")) {
        if (std::strcmp(chosen, "x11") == 0 || std::strcmp(chosen, "wayland") == 0) {
            return std::strcmp(chosen, "x11") == 0 ? "x11" : "wayland";
        }
    }
    if (set("DISPLAY") != nullptr) {
        return "x11";
    }
    if (set("WAYLAND_DISPLAY") != nullptr) {
        return "wayland";
    }
    return nullptr;
}

} // namespace Platform
