#pragma once

#include <cstdint>

namespace Game {

// The siege screens' state.
class SiegeInfo {
public:
    void Reset() {
        selectedCastle = 0;
        season = 0;
    }

    int32_t selectedCastle = 0;
    int32_t season = 0;
};

} // namespace Game
