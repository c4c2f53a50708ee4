#pragma once

#include <cstdint>

#include "Game/data/containers/GCRecordPool.h"
#include "Game/data/units/GCUnitObject.h"
#include "Game/data/containers/GPLockedUIDMap.h"

// The enemy units of the current battle, keyed by object uid.
class GCUnitObjectPool : public GCRecordPool<GCUnitObject, GPLockedUIDMap<GCUnitObject>, int64_t> {
public:
    static GCUnitObjectPool& GetInstance();
    // Tests only: back to the constructed state (see tests/support/ResetProcessState).
    static void ResetInstance();

    GCUnitObjectPool() = default;

    GCUnitObject* Acquire(bool lock) { return AcquireRecord(lock); }
    bool Add(GCUnitObject* unit, bool lock) { return unit != nullptr && AddRecord(KeyOf(unit), unit, lock); }
    GCUnitObject* Find(uint64_t uid, bool lock) const { return FindRecord(static_cast<int64_t>(uid), lock); }
    bool Release(GCUnitObject* unit, bool lock) { return ReleaseRecord(unit, lock); }
    bool RemoveAndRelease(GCUnitObject* unit, bool lock) {
        return unit != nullptr && RemoveAndReleaseRecord(KeyOf(unit), unit, lock);
    }
    // The units in the map.
    int32_t GetCount() const { return m_map.GetCount(true); }

private:
    static int64_t KeyOf(const GCUnitObject* unit) { return static_cast<int64_t>(unit->GetUID()); }
};
