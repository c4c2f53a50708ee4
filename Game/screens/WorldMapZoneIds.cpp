/*
 * Converts between stage ids, icon numbers and zones by integer arithmetic alone, without any
 * state, and picks the star quest range for a level from fixed values.
 */
#include "Game/screens/WorldMapZoneIds.h"

namespace Game::WorldMapZoneIds {

int ZoneOfIcon(int icon) {
    if (icon >= 100000) {
        return icon / 10000;
    }
    if (icon >= 1001) {
        return icon % 1000 / 100;
    }
    return icon;
}

int IconOfStage(int stageNumber, int stageId) {
    if (stageId < 3801) {
        return stageNumber / 100;
    }
    // The 1 is taken off first so that a block's fifth stage stays in it: 3805 gives 3800, and
    // 3806 gives 3801.
    return (stageId - 1) / 100 * 100 + (stageId - 1) % 100 / 5;
}

int FirstStageOfIcon(int icon, int level) {
    if (icon <= 9) {
        return level * 1000 + icon * 100;
    }
    // Undoes the grouping of IconOfStage: 3801 gives 3800 + 1 + 5 = 3806.
    return icon / 100 * 100 + 1 + icon % 10 * 5;
}

int ZoneOfButtonNumber(int number) {
    return number <= 99999 ? number / 100 : number / 10000;
}

int ZoneDigit(int id) {
    return id <= 99999 ? id / 100 % 10 : id / 10000;
}

int NextBossStage(int latest) {
    // From 12 this gives 15; from 10, already a multiple, it gives 15 as well.
    return latest + 5 - latest % 5;
}

int BlockEnd(int latest) {
    // Here 10 stays 10 and 11 gives 15.
    return latest + 4 - (latest - 1) % 5;
}

bool IsInIconBlock(int stageId, int icon) {
    if (icon < 3800 || ZoneDigit(icon) != ZoneDigit(stageId)) {
        return false;
    }
    // Icon 3801 has base 5 and so holds places 6 to 10.
    const int base = icon % 10 * 5;
    const int place = stageId % 100;
    return base < place && place <= base + 5;
}

StarRange StarRangeOf(int level, int s) {
    constexpr StarRangeKind kShown = StarRangeKind::kShown;
    switch (level) {
    case 1:
        return {kShown, 1, 1101, 2101};
    case 2:
        return {kShown, 2, 2101, 3101};
    case 3:
        break;
    default:
        return {};
    }
    // The level-3 rows from the top; the first whose upper bound holds s.
    struct ZoneStarRow {
        int last; // the highest s of the row
        int questId;
        int firstStage;
        int endStage;
    };
    static constexpr ZoneStarRow kZoneStarRows[] = {
        {3800, 3, 3101, 3800}, {3815, 4, 3801, 3816}, {3820, 5, 3816, 3900},       {3905, 6, 3901, 3906},
        {3910, 7, 3906, 3911}, {3915, 8, 3911, 3916}, {103010, 9, 103001, 103011},
    };
    for (const ZoneStarRow& row : kZoneStarRows) {
        if (s <= row.last) {
            return {kShown, row.questId, row.firstStage, row.endStage};
        }
    }
    // Reached on level 3 when s is above 103010.
    return {StarRangeKind::kHidden, 0, 0, 0};
}

} // namespace Game::WorldMapZoneIds
