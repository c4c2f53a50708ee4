#pragma once

#include <cstdint>

namespace Game {

// The guild screens' state.
class GuildUI {
public:
    void Reset() {
        selectedTab = 0;
        selectedMember = 0;
    }

    int32_t selectedTab = 0;
    uint64_t selectedMember = 0;
};

} // namespace Game
