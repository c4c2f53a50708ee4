#pragma once

#include <cstdint>

#include "Game/data/containers/GCPoolState.h"
#include "Game/data/containers/GPMutex.h"
#include "Game/data/containers/GPPool.h"

// What the five client pools share: records created once by Allocate, handed out oldest first, entered into
// a keyed map while in use and reset when they come back. The records in use belong to their callers; the
// destructor frees only the records in the free list.
//
// Each record carries its GCPoolState, so a record already in the free list is never pushed again, a record
// that was taken but never registered can still come back, and a map entry is erased only for the record
// it holds.
template <typename T, typename Map, typename Key> class GCRecordPool : public GPMutex {
public:
    using MapType = typename Map::MapType;

    GCRecordPool(const GCRecordPool&) = delete;
    GCRecordPool& operator=(const GCRecordPool&) = delete;

    // Creates n more default-constructed records into the free list; false for n < 1 or when a push is
    // refused (the count then stays as it was). GetAllocatedCount is the total made.
    bool Allocate(int32_t n) {
        if (n < 1) {
            return false;
        }
        for (int32_t i = 0; i < n; ++i) {
            T* record = new T();
            record->SetPoolState(GCPoolState::Free);
            if (!m_free.Push(record)) {
                delete record;
                return false;
            }
        }
        m_allocated += n;
        return true;
    }

    const MapType& GetMap() const { return m_map.GetMap(); }
    int32_t GetAllocatedCount() const { return m_allocated; }
    int32_t GetFreeCount() const { return m_free.GetCount(); }

protected:
    GCRecordPool() = default;

    // Puts every record of the map back and empties the map.
    void ReleaseAllRecords(bool lock) {
        Scope scope(*this, lock);
        Scope mapScope(m_map, true);
        for (const auto& entry : m_map.GetMap()) {
            PutBack(entry.second);
        }
        m_map.Clear();
    }

    ~GCRecordPool() {
        while (T* record = m_free.Pop(true)) {
            delete record;
        }
        m_free.Clear();
    }

    T* AcquireRecord(bool lock) {
        Scope scope(*this, lock);
        T* record = m_free.Pop(true);
        if (record != nullptr) {
            record->SetPoolState(GCPoolState::Taken);
        }
        return record;
    }

    // A record in the free list or already registered is refused.
    bool AddRecord(Key key, T* record, bool lock) {
        if (record == nullptr) {
            return false;
        }
        Scope scope(*this, lock);
        const GCPoolState state = record->GetPoolState();
        if (state == GCPoolState::Free || state == GCPoolState::Registered) {
            return false;
        }
        if (!m_map.Insert(key, record, lock)) {
            return false;
        }
        if (state == GCPoolState::Taken) {
            record->SetPoolState(GCPoolState::Registered);
        }
        return true;
    }

    T* FindRecord(Key key, bool lock) const { return m_map.Find(key, lock); }

    // Resets the record and puts it back; the keyed map is left alone (callers that walk the map release
    // its records and then empty it). False for a null record and for one that is free already or was
    // never the pool's.
    bool ReleaseRecord(T* record, bool lock) {
        if (record == nullptr) {
            return false;
        }
        Scope scope(*this, lock);
        return PutBack(record);
    }

    // Erases the record's entry under its key and answers whether that entry was there; the record goes
    // back to the free list unless it is free already. An entry under the key that holds another record is
    // left alone; a registered record whose key changed since it was added loses its old entry too.
    bool RemoveAndReleaseRecord(Key key, T* record, bool lock) {
        if (record == nullptr) {
            return false;
        }
        Scope scope(*this, lock);
        bool found = false;
        {
            Scope mapScope(m_map, true);
            const auto& map = m_map.GetMap();
            const auto it = map.find(key);
            if (it != map.end() && it->second == record) {
                m_map.Erase(key, false);
                found = true;
            } else if (record->GetPoolState() == GCPoolState::Registered) {
                for (const auto& [otherKey, held] : map) {
                    if (held == record) {
                        m_map.Erase(otherKey, false);
                        break;
                    }
                }
            }
        }
        PutBack(record);
        return found;
    }

    bool PutBack(T* record) {
        const GCPoolState state = record->GetPoolState();
        if (state == GCPoolState::Free || state == GCPoolState::Outside) {
            return false;
        }
        record->Reset();
        record->SetPoolState(GCPoolState::Free);
        if (!m_free.Push(record)) {
            record->SetPoolState(state);
            return false;
        }
        return true;
    }

    Map m_map;
    int32_t m_allocated = 0;
    GPPool<T> m_free;
};
