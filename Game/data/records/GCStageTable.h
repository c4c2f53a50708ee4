#pragma once

#include <cstdint>

#include "Game/data/containers/GPFlatTable.h"
#include "Game/data/mdb/GPMDBStageRecords.h"

// The stage-map records of the master data in an [area][stage] grid, found by stage id too, with three
// flag grids beside it (two collection marks and the new mark). The master-data loader fills the grid;
// the login and collection answers set the flags.
class GCStageTable {
public:
    static constexpr int kAreaCount = 30;
    static constexpr int kStageCount = 54;

    static GCStageTable& GetInstance();
    // Tests only: back to the constructed state (see tests/support/ResetProcessState).
    static void ResetInstance();

    GCStageTable();

    // Area 0..29 and stage 0..53; fills that place (second key 0; the record keeps the 1-based area and
    // stage of the master data) and enters it under the stage id, where an id already there keeps its
    // first place. False outside the grid. Without `lock` the caller holds GetLock() (a loader filling
    // many places takes it once).
    bool SetStage(int area, int stage, uint32_t stageID, uint32_t value1, uint32_t value2, uint32_t value3,
                  bool lock = true);
    const GPMutex& GetLock() const { return m_byID; }
    const GPMDBStageMapTemplate* GetStage(int area, int stage) const;
    const GPMDBStageMapTemplate* FindStage(uint32_t stageID) const;

    bool IsFlag1Set(int area, int stage) const { return Flag(m_flag1, area, stage); }
    bool IsFlag2Set(int area, int stage) const { return Flag(m_flag2, area, stage); }
    bool IsThirdFlagSet(int area, int stage) const { return Flag(m_flag3, area, stage); }
    bool SetFlag1(int area, int stage, uint8_t value) { return SetFlag(m_flag1, area, stage, value); }
    bool SetFlag2(int area, int stage, uint8_t value) { return SetFlag(m_flag2, area, stage, value); }
    bool SetFlag3(int area, int stage, uint8_t value) { return SetFlag(m_flag3, area, stage, value); }
    // Flag 2 at the grid place of the stage id's record; false when the id is absent.
    bool IsFlag2SetByStageID(uint32_t stageID) const;
    // Flag 1 to a, flag 2 to b and flag 3 to c everywhere.
    void SetAllFlags(uint8_t a, uint8_t b, uint8_t c);
    // Clears flag 3 (the new mark) of every stage of area 0..29; nothing for another area.
    void ClearAreaNewMarks(int area);
    // Whether any stage carries the new mark (flag 3).
    bool AnyNewMark() const;

    // Resets every record and empties the id map; the flags stay (they come from the login answer). The
    // master-data reload runs it on the patcher's thread, under the map's lock like every id lookup.
    void ClearStages();
    // Records, id map and flags.
    void Reset();

private:
    using FlagGrid = uint8_t[kAreaCount][kStageCount];

    static bool InGrid(int area, int stage) {
        return area >= 0 && area < kAreaCount && stage >= 0 && stage < kStageCount;
    }
    static bool Flag(const FlagGrid& grid, int area, int stage) {
        return InGrid(area, stage) && grid[area][stage] != 0;
    }
    static bool SetFlag(FlagGrid& grid, int area, int stage, uint8_t value) {
        if (!InGrid(area, stage)) {
            return false;
        }
        grid[area][stage] = value;
        return true;
    }

    GPFlatTable<GPMDBStageMapTemplate> m_byID;
    GPMDBStageMapTemplate m_stages[kAreaCount][kStageCount];
    FlagGrid m_flag1;
    FlagGrid m_flag2;
    FlagGrid m_flag3;
};
