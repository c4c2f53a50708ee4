/*
 * Keeps stage records in an area-by-stage grid and indexes them by stage ID with pointers into
 * that grid, so both lookups reach the same record.
 */
#include "Game/data/GCStageTable.h"

#include <cstring>

GCStageTable& GCStageTable::GetInstance() {
    static GCStageTable table;
    return table;
}

GCStageTable::GCStageTable() {
    Reset();
}

bool GCStageTable::SetStage(int area, int stage, uint32_t stageID, uint32_t value1, uint32_t value2,
                            uint32_t value3) {
    if (!InGrid(area, stage)) {
        return false;
    }
    GPMDBStageMapTemplate& record = m_stages[area][stage];
    // Indices count from 0 but the record holds numbers from 1: area 0, stage 2 is stored as 1 and
    // 3.
    record.Set(static_cast<uint32_t>(area + 1), static_cast<uint32_t>(stage + 1), stageID, value1, value2,
               value3, 0);
    m_byID.Insert(static_cast<int32_t>(stageID), &record, true);
    return true;
}

// A cell inside the grid that was never set gives a blank record, not null.
const GPMDBStageMapTemplate* GCStageTable::GetStage(int area, int stage) const {
    return InGrid(area, stage) ? &m_stages[area][stage] : nullptr;
}

const GPMDBStageMapTemplate* GCStageTable::FindStage(uint32_t stageID) const {
    return m_byID.Find(static_cast<int32_t>(stageID), true);
}

void GCStageTable::ClearStages() {
    for (auto& area : m_stages) {
        for (GPMDBStageMapTemplate& record : area) {
            record.Reset();
        }
    }
    // The index is emptied too, or old IDs would still find the blanked records.
    m_byID.Clear();
}

void GCStageTable::Reset() {
    ClearStages();
    std::memset(m_flag1, 0, sizeof m_flag1);
    std::memset(m_flag2, 0, sizeof m_flag2);
    std::memset(m_flag3, 0, sizeof m_flag3);
}
