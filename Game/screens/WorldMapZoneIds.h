#pragma once

#include <cstdint>

namespace Game::WorldMapZoneIds {

// Stage ids read level x 1000 + zone x 100 + stage within the zone; numbers within a level of 100000
// and more hold the zone above the thousands digit. The zone selector's icons are numbered after
// their zone (1 to 9) or, for the sub-groups of five stages, after the stage before their first one.

// The zone of a zone icon number: 3 -> 3, 3801 -> 8, 103001 -> 10.
int ZoneOfIcon(int icon);
// The icon that holds a stage; stageNumber is the stage's number within its level (105 for 1105).
int IconOfStage(int stageNumber, int stageId);
// The first stage under an icon; the ordinary icons 1 to 9 take the world-map level.
int FirstStageOfIcon(int icon, int level);
// The zone a stage button stands for, from the number in its action text.
int ZoneOfButtonNumber(int number);
// The zone digit of a stage id or icon number.
int ZoneDigit(int id);
// The first multiple of 5 above latest: the boss stage the player heads for.
int NextBossStage(int latest);
// The last stage of the block of five that holds latest.
int BlockEnd(int latest);
// Whether a level-3 sub-group stage is in the block of five that the selected icon shows.
bool IsInIconBlock(int stageId, int icon);

enum class StarRangeKind : uint8_t {
    kUntouched, // the panel keeps its state
    kHidden,    // the panel is hidden
    kShown,     // the panel shows the quest of the range when it is open
};

// A star quest and its half-open stage range [firstStage, endStage).
struct StarRange {
    StarRangeKind kind = StarRangeKind::kUntouched;
    int questId = 0;
    int firstStage = 0;
    int endStage = 0;
};

// The star quest range of the selected icon's first stage s on a world-map level.
StarRange StarRangeOf(int level, int s);

} // namespace Game::WorldMapZoneIds
