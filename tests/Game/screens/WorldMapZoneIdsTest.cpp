// The world map's id arithmetic: zones of icons, icons of stages, first stages of icons, the boss and
// block bounds of the latest stage, the sub-group blocks and the star quest ranges.
#include "Game/screens/WorldMapZoneIds.h"

#include <gtest/gtest.h>

namespace {

namespace Ids = Game::WorldMapZoneIds;

TEST(WorldMapZoneIdsTest, IconsGiveTheirZoneAndStagesTheirIcon) {
    // Small icon numbers are their own zone, up to and including 1000. Sub-group icons give the
    // zone they belong to: 3801 gives 8, 3902 gives 9 and 103001 gives 10.
    const std::pair<int, int> zones[] = {{3, 3}, {7, 7}, {1000, 1000}, {3801, 8}, {3902, 9}, {103001, 10}};
    for (const auto& [icon, zone] : zones) {
        EXPECT_EQ(Ids::ZoneOfIcon(icon), zone) << icon;
    }
    struct IconCase {
        int number;
        int stage;
        int icon;
    };
    // Up to stage 3800 the button number decides: 999 / 100 = 9. From 3801 on the number is
    // ignored and blocks of five count from the group's first icon: (3812 - 3801) / 5 = 2 gives
    // 3800 + 2 = 3802.
    const IconCase icons[] = {{105, 1105, 1},  {999, 3800, 9},  {0, 3801, 3800},
                              {1, 3812, 3802}, {0, 3906, 3901}, {0, 103006, 103001}};
    for (const IconCase& c : icons) {
        EXPECT_EQ(Ids::IconOfStage(c.number, c.stage), c.icon) << c.stage;
    }
    struct FirstCase {
        int icon;
        int level;
        int first;
    };
    // A plain icon gives level * 1000 + icon * 100, so icon 4 on level 2 gives 2400. A sub-group
    // icon ignores the level and gives the first stage of its block: 3802 gives 3801 + 2 * 5 =
    // 3811.
    const FirstCase firsts[] = {
        {4, 2, 2400}, {9, 3, 3900}, {3802, 1, 3811}, {3803, 3, 3816}, {103001, 3, 103006}};
    for (const FirstCase& c : firsts) {
        EXPECT_EQ(Ids::FirstStageOfIcon(c.icon, c.level), c.first) << c.icon;
    }
    // The zone is the number divided by 100, rounded down, so 99999 gives 999. The six-digit
    // 103006 is an exception and gives 10.
    const std::pair<int, int> buttons[] = {{101, 1}, {807, 8}, {99999, 999}, {103006, 10}, {0, 0}};
    for (const auto& [number, zone] : buttons) {
        EXPECT_EQ(Ids::ZoneOfButtonNumber(number), zone) << number;
    }
}

TEST(WorldMapZoneIdsTest, TheLatestStageBoundsItsBossAndItsBlockOfFive) {
    for (int latest = 1101; latest <= 1104; ++latest) {
        EXPECT_EQ(Ids::NextBossStage(latest), 1105) << latest;
    }
    // A boss that is itself the latest yields the following boss, whereas BlockEnd of 3805 is
    // still 3805. The two differ exactly at multiples of five.
    EXPECT_EQ(Ids::NextBossStage(1105), 1110);
    for (int latest = 3801; latest <= 3805; ++latest) {
        EXPECT_EQ(Ids::BlockEnd(latest), 3805) << latest;
    }
    EXPECT_EQ(Ids::BlockEnd(3806), 3810);
    struct BlockCase {
        int stage;
        int icon;
        bool shown;
    };
    // Icon 3801 covers 3806-3810 and icon 3800 covers 3801-3805. An icon below the group, 3799,
    // covers nothing, and the hundreds must match: 3907 belongs to 3901, not 3801.
    const BlockCase blocks[] = {{3807, 3801, true},  {3806, 3801, true}, {3811, 3801, false},
                                {3807, 3800, false}, {3805, 3800, true}, {3807, 3799, false},
                                {3907, 3801, false}, {3907, 3901, true}};
    for (const BlockCase& c : blocks) {
        EXPECT_EQ(Ids::IsInIconBlock(c.stage, c.icon), c.shown) << c.stage << " under " << c.icon;
    }
}

TEST(WorldMapZoneIdsTest, StarRangesFollowTheLevelAndTheIconsFirstStage) {
    using Kind = Ids::StarRangeKind;
    struct RangeCase {
        int level;
        int s;
        Kind kind;
        int questId;
        int first;
        int end;
    };
    // The end is exclusive: 3816 closes quest 4 and opens quest 5. Levels 1 and 2 ignore s, while
    // level 3 picks the range by it, so 3800 still belongs to quest 3 and 3811 falls in quest 4.
    const RangeCase cases[] = {
        {1, 1500, Kind::kShown, 1, 1101, 2101}, {2, 0, Kind::kShown, 2, 2101, 3101},
        {3, 3000, Kind::kShown, 3, 3101, 3800}, {3, 3800, Kind::kShown, 3, 3101, 3800},
        {3, 3811, Kind::kShown, 4, 3801, 3816}, {3, 3816, Kind::kShown, 5, 3816, 3900},
        {3, 3900, Kind::kShown, 6, 3901, 3906}, {3, 3906, Kind::kShown, 7, 3906, 3911},
        {3, 3915, Kind::kShown, 8, 3911, 3916}, {3, 103010, Kind::kShown, 9, 103001, 103011},
        {3, 103011, Kind::kHidden, 0, 0, 0},    {5, 1101, Kind::kUntouched, 0, 0, 0},
        {0, 1101, Kind::kUntouched, 0, 0, 0},
    };
    for (const RangeCase& c : cases) {
        const Ids::StarRange range = Ids::StarRangeOf(c.level, c.s);
        // Hidden and untouched ranges both carry zeros, so only the kind tells them apart.
        EXPECT_EQ(range.kind, c.kind) << c.level << "/" << c.s;
        EXPECT_EQ(range.questId, c.questId) << c.level << "/" << c.s;
        EXPECT_EQ(range.firstStage, c.first) << c.level << "/" << c.s;
        EXPECT_EQ(range.endStage, c.end) << c.level << "/" << c.s;
    }
}

} // namespace
