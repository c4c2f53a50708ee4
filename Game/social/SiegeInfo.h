#pragma once

#include <cstdint>

namespace Game {

// The siege screens' state.
class SiegeInfo {
public:
    void Reset() {
        selectedCastle = 0;
        season = 0;
        enterCount = 0;
    }
    // The entry count of the current siege level; 2 selects the stricter siege-boss limits of the battle.
    int32_t GetEnterCount() const { return enterCount; }
    void SetEnterCount(int32_t count) { enterCount = count; }

    int32_t selectedCastle = 0;
    int32_t season = 0;
    int32_t enterCount = 0;
};

} // namespace Game
