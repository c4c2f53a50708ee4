#pragma once

#include <cstdint>

#include "Game/data/containers/GCRecordPool.h"
#include "Game/data/records/GPItem.h"
#include "Game/data/containers/GPLockedUIDMap.h"

// The owned items, keyed by item uid.
class GCItemPool : public GCRecordPool<GPItem, GPLockedUIDMap<GPItem>, int64_t> {
public:
    static GCItemPool& GetInstance();
    // Tests only: back to the constructed state (see tests/support/ResetProcessState).
    static void ResetInstance();

    GCItemPool() = default;

    GPItem* Acquire(bool lock) { return AcquireRecord(lock); }
    bool Add(GPItem* item, bool lock) { return item != nullptr && AddRecord(KeyOf(item), item, lock); }
    GPItem* Find(uint64_t uid, bool lock) const { return FindRecord(static_cast<int64_t>(uid), lock); }
    bool Release(GPItem* item, bool lock) { return ReleaseRecord(item, lock); }
    // The item comes back whether or not its uid was in the map; the answer says whether it was.
    bool RemoveAndRelease(GPItem* item, bool lock) {
        return item != nullptr && RemoveAndReleaseRecord(KeyOf(item), item, lock);
    }

private:
    static int64_t KeyOf(const GPItem* item) { return static_cast<int64_t>(item->GetUID()); }
};
