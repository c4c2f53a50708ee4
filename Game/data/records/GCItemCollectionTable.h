#pragma once

#include <cstdint>

#include "Game/data/containers/GPFlatTable.h"
#include "Game/data/mdb/GPMDBStageRecords.h"

// The item-collection records of the master data in a [row][column] grid, found by id too.
class GCItemCollectionTable {
public:
    static constexpr int kRowCount = 20;
    static constexpr int kColumnCount = 54;

    static GCItemCollectionTable& GetInstance();
    // Tests only: back to the constructed state (see tests/support/ResetProcessState).
    static void ResetInstance();

    // Row 0..19 and column 0..53; fills that place (the record keeps the 1-based row and column of the
    // master data) and enters it under the id, where an id already there keeps its first place. False
    // outside the grid. Without `lock` the caller holds GetLock() (a loader filling many places takes it
    // once).
    bool SetEntry(int row, int column, uint32_t id, uint32_t value1, uint32_t value2, uint32_t value3,
                  bool lock = true);
    const GPMutex& GetLock() const { return m_byID; }
    const GPMDBItemCollectionTemplate* GetEntry(int row, int column) const;
    const GPMDBItemCollectionTemplate* FindEntry(uint32_t id) const;

    // Resets every record and empties the id map.
    void ClearEntries();

private:
    static bool InGrid(int row, int column) {
        return row >= 0 && row < kRowCount && column >= 0 && column < kColumnCount;
    }

    GPFlatTable<GPMDBItemCollectionTemplate> m_byID;
    GPMDBItemCollectionTemplate m_entries[kRowCount][kColumnCount];
};
