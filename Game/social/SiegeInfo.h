#pragma once

#include <cstdint>
#include <vector>

namespace Game {

// The siege screens' state.
class SiegeInfo {
public:
    static constexpr int kMaxMembers = 30;
    static constexpr int kMemberSize = 44;
    static constexpr int kLevelDataSize = 8;

    void Reset() {
        selectedCastle = 0;
        season = 0;
        enterCount = 0;
    }
    // The entry count of the current siege level; 2 selects the stricter siege-boss limits of the battle.
    int32_t GetEnterCount() const { return enterCount; }
    void SetEnterCount(int32_t count) { enterCount = count; }

    // Siege map, main screen and battle answers
    // Everything the siege answers stored, back to the start.
    void Clear();
    // The main level's level-up flag, its eight bytes of level data and the extra value.
    void SetLevelUpInfo(uint8_t flag, const uint8_t* data, uint64_t extra);
    // Member records of 44 bytes: sorted by their first 32-bit field, largest first, at most 30 kept.
    void SetMembers(const uint8_t* records, int count);
    int GetMemberCount() const { return static_cast<int>(members.size() / kMemberSize); }
    // The first 32-bit field of member i; 0 outside.
    uint32_t GetMemberKey(int i) const;
    // A refused siege request: the castle-war text of the code in a message box.
    void ShowCastleWarError(uint32_t code, const void* record);
    // The siege map and main screen views fill themselves from this state when they are open; the counts
    // say how often the answers asked.
    void FillSiegeMap() { ++mapFills; }
    void FillSiegeMain(const void*) { ++mainFills; }

    int32_t selectedCastle = 0;
    int32_t season = 0;
    int32_t enterCount = 0;
    uint32_t currentCastle = 0;
    uint32_t previousCastle = 0;
    uint32_t castleValueA = 0;
    uint32_t castleValueB = 0;
    int32_t selectedLevel = 0;
    uint8_t levelUpFlag = 0;
    uint8_t levelData[kLevelDataSize] = {};
    uint64_t levelExtra = 0;
    std::vector<uint8_t> members;
    int mapFills = 0;
    int mainFills = 0;
    // End of siege map, main screen and battle answers.

    // Castle ranking answers
    // The siege lists show their tab again (3 the current season, 1 the previous one); the views read the
    // kept records when they draw.
    void RefreshSiegeScroll(int tab, int flag) {
        scrollTab = tab;
        scrollFlag = flag;
        ++scrollRefreshes;
    }
    // The previous-season view of another castle.
    void FillPrevSeason(uint32_t castle) {
        prevSeasonCastle = castle;
        ++prevSeasonFills;
    }
    int scrollTab = 0;
    int scrollFlag = 0;
    int scrollRefreshes = 0;
    uint32_t prevSeasonCastle = 0;
    int prevSeasonFills = 0;
};

} // namespace Game
