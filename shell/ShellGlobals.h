#pragma once

#include <cstdint>
#include <string_view>

namespace Shell {

// The build's server environment and its index in the list the game knows.
inline constexpr const char* g_gameZone = "real";

// "dev" 0, "alpha" 1, "beta" 2, "real" 3, "real1" 4; any other text 0.
constexpr uint32_t GameZoneIndex(std::string_view zone) {
    constexpr std::string_view kZones[] = {"dev", "alpha", "beta", "real", "real1"};
    for (uint32_t i = 0; i < 5; ++i) {
        if (zone == kZones[i]) {
            return i;
        }
    }
    return 0;
}

inline constexpr uint32_t g_gameZoneIndex = GameZoneIndex(g_gameZone);

} // namespace Shell
