#pragma once

#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace Platform {

// The display server the program's windows open on, as the game's window picks it: the one SDL takes from
// SDL_VIDEODRIVER (read as SDL reads it: a list separated by commas, in any case; the first of "x11" and
// "wayland" in it whose display is set), else X11 where DISPLAY is set (Xwayland included), else Wayland
// where WAYLAND_DISPLAY is; null without either. The web pages and dialogs open on the same one, so they
// lie over the game's window where it places them.
inline const char* DesktopDisplayServer() {
    const auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr && value[0] != '\0' ? value : nullptr;
    };
    struct Server {
        const char* name;
        const char* display;
    };
    static constexpr Server kServers[] = {{"x11", "DISPLAY"}, {"wayland", "WAYLAND_DISPLAY"}};
    if (const char* chosen = set("SDL_VIDEODRIVER")) {
        for (const char* entry = chosen; *entry != '\0';) {
            const char* end = std::strchr(entry, ',');
            const std::size_t length =
                end != nullptr ? static_cast<std::size_t>(end - entry) : std::strlen(entry);
            for (const Server& server : kServers) {
                if (length == std::strlen(server.name) && strncasecmp(entry, server.name, length) == 0 &&
                    set(server.display) != nullptr) {
                    return server.name;
                }
            }
            entry += end != nullptr ? length + 1 : length;
        }
    }
    for (const Server& server : kServers) {
        if (set(server.display) != nullptr) {
            return server.name;
        }
    }
    return nullptr;
}

} // namespace Platform
