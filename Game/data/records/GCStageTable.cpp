/*
 * Holds stage records in a fixed grid and indexes them by stage id through a map whose entries
 * point into that grid. SetStage writes the grid place first and then enters its address in the
 * map, so an id lookup and a grid lookup can reach the same record. The flag grids share the
 * record grid's indices, which lets a record's address lead to its flags. The map's lock guards
 * filling, clearing and id lookups, while grid reads and flag access take no lock.
 */
#include "Game/data/records/GCStageTable.h"

#include "engine/core/RebuildInPlace.h"

#include <cstddef>
#include <cstring>

GCStageTable& GCStageTable::GetInstance() {
    static GCStageTable table;
    return table;
}

void GCStageTable::ResetInstance() {
    Engine::RebuildInPlace(GetInstance());
}

GCStageTable::GCStageTable() {
    Reset();
}

bool GCStageTable::SetStage(int area, int stage, uint32_t stageID, uint32_t value1, uint32_t value2,
                            uint32_t value3, bool lock) {
    if (!InGrid(area, stage)) {
        return false;
    }
    GPMutex::Scope scope(m_byID, lock);
    GPMDBStageMapTemplate& record = m_stages[area][stage];
    record.Set(static_cast<uint32_t>(area + 1), static_cast<uint32_t>(stage + 1), stageID, value1, value2,
               value3, 0);
    // The lock argument is false because the scope above, or the caller, already holds the lock.
    m_byID.Insert(static_cast<int32_t>(stageID), &record, false);
    return true;
}

const GPMDBStageMapTemplate* GCStageTable::GetStage(int area, int stage) const {
    return InGrid(area, stage) ? &m_stages[area][stage] : nullptr;
}

const GPMDBStageMapTemplate* GCStageTable::FindStage(uint32_t stageID) const {
    return m_byID.Find(static_cast<int32_t>(stageID), true);
}

bool GCStageTable::IsFlag2SetByStageID(uint32_t stageID) const {
    GPMutex::Scope scope(m_byID, true);
    const GPMDBStageMapTemplate* record = m_byID.Find(static_cast<int32_t>(stageID), false);
    if (record == nullptr) {
        return false;
    }
    // The place in the grid is where the record sits.
    const ptrdiff_t index = record - &m_stages[0][0];
    if (index < 0 || index >= kAreaCount * kStageCount) {
        return false;
    }
    // The grid is stored area by area, 54 stages each, so index 113 gives area 2 (113 / 54) and
    // stage 5 (113 % 54).
    return IsFlag2Set(static_cast<int>(index / kStageCount), static_cast<int>(index % kStageCount));
}

void GCStageTable::SetAllFlags(uint8_t a, uint8_t b, uint8_t c) {
    std::memset(m_flag1, a, sizeof m_flag1);
    std::memset(m_flag2, b, sizeof m_flag2);
    std::memset(m_flag3, c, sizeof m_flag3);
}

void GCStageTable::ClearAreaNewMarks(int area) {
    if (area >= 0 && area < kAreaCount) {
        std::memset(m_flag3[area], 0, sizeof m_flag3[area]);
    }
}

bool GCStageTable::AnyNewMark() const {
    for (const auto& area : m_flag3) {
        for (uint8_t flag : area) {
            if (flag != 0) {
                return true;
            }
        }
    }
    return false;
}

void GCStageTable::ClearStages() {
    GPMutex::Scope scope(m_byID, true);
    for (auto& area : m_stages) {
        for (GPMDBStageMapTemplate& record : area) {
            record.Reset();
        }
    }
    // Records and map are cleared under one lock, so an id lookup from another thread can't find a
    // half-cleared table.
    m_byID.Clear();
}

void GCStageTable::Reset() {
    ClearStages();
    std::memset(m_flag1, 0, sizeof m_flag1);
    std::memset(m_flag2, 0, sizeof m_flag2);
    std::memset(m_flag3, 0, sizeof m_flag3);
}
