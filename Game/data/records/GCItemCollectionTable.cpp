/*
 * Keeps the item-collection grid and an id map that points into it. SetEntry fills a place and
 * enters its address in the map under one lock, and FindEntry looks up under that same lock.
 */
#include "Game/data/records/GCItemCollectionTable.h"

#include "engine/core/RebuildInPlace.h"

GCItemCollectionTable& GCItemCollectionTable::GetInstance() {
    static GCItemCollectionTable table;
    return table;
}

void GCItemCollectionTable::ResetInstance() {
    Engine::RebuildInPlace(GetInstance());
}

bool GCItemCollectionTable::SetEntry(int row, int column, uint32_t id, uint32_t value1, uint32_t value2,
                                     uint32_t value3, bool lock) {
    if (!InGrid(row, column)) {
        return false;
    }
    GPMutex::Scope scope(m_byID, lock);
    GPMDBItemCollectionTemplate& record = m_entries[row][column];
    // Indexes are 0-based and the record 1-based: place (0, 0) is stored as 1, 1.
    record.Set(static_cast<uint32_t>(row + 1), static_cast<uint32_t>(column + 1), id, value1, value2, value3);
    // The false tells the map not to lock, since the scope or the caller already holds its lock.
    m_byID.Insert(static_cast<int32_t>(id), &record, false);
    return true;
}

const GPMDBItemCollectionTemplate* GCItemCollectionTable::GetEntry(int row, int column) const {
    return InGrid(row, column) ? &m_entries[row][column] : nullptr;
}

const GPMDBItemCollectionTemplate* GCItemCollectionTable::FindEntry(uint32_t id) const {
    return m_byID.Find(static_cast<int32_t>(id), true);
}

void GCItemCollectionTable::ClearEntries() {
    // Held over both steps, so no FindEntry lookup runs between them.
    GPMutex::Scope scope(m_byID, true);
    for (auto& row : m_entries) {
        for (GPMDBItemCollectionTemplate& record : row) {
            record.Reset();
        }
    }
    m_byID.Clear();
}
