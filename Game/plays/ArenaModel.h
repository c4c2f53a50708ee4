#pragma once

#include <cstdint>

namespace Game {

// The arena state the screens share.
class ArenaModel {
public:
    static constexpr int32_t kNoRank = 999999;

    ArenaModel() { Reset(); }

    // Clears the arena state; the own rank is unknown until the server sends it.
    void Reset() {
        ownRank = kNoRank;
        ownPoints = 0;
        selectedOpponent = 0;
        localResult = 0;
    }
    // While set, a match's result is posted locally instead of being reported to the server.
    void SetLocalResultFlag(bool local) { localResult = local ? 1 : 0; }
    bool IsLocalResultFlag() const { return localResult != 0; }

    int32_t ownRank = kNoRank;
    int32_t ownPoints = 0;
    uint32_t selectedOpponent = 0;
    uint8_t localResult = 0;
};

} // namespace Game
