#pragma once

#include <cstdint>
#include <vector>

namespace Game {

// The raid state the screens share: the raid lists and the list flags.
class RaidModel {
public:
    RaidModel() { Reset(); }

    // Clears the lists and restores the flag defaults.
    void Reset() {
        raids.clear();
        selectedIndex = -1;
        listFlag1 = 1;
        listFlag2 = 1;
    }

    std::vector<uint64_t> raids;
    int32_t selectedIndex = -1;
    uint8_t listFlag1 = 1;
    uint8_t listFlag2 = 1;
};

} // namespace Game
