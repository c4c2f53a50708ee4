#pragma once

#include <cstdint>

#include "Game/data/containers/GCRecordPool.h"
#include "Game/data/records/GCUser.h"
#include "Game/data/containers/GPLockedMap.h"

// The users other than the local one that the client keeps for a while (arena opponents, friends in a
// battle), keyed by a 32-bit key their handler chooses.
class GCUserPool : public GCRecordPool<GCUser, GPLockedMap<GCUser>, int32_t> {
public:
    static GCUserPool& GetInstance();
    // Tests only: back to the constructed state (see tests/support/ResetProcessState).
    static void ResetInstance();

    GCUserPool() = default;

    GCUser* Acquire(bool lock) { return AcquireRecord(lock); }
    bool Add(int32_t key, GCUser* user, bool lock) { return AddRecord(key, user, lock); }
    GCUser* Find(int32_t key, bool lock) const { return FindRecord(key, lock); }
    bool Release(GCUser* user, bool lock) { return ReleaseRecord(user, lock); }
    bool RemoveAndRelease(int32_t key, GCUser* user, bool lock) {
        return RemoveAndReleaseRecord(key, user, lock);
    }
    // Releases every user in the map and empties it (the battle-entry clean-up).
    void ReleaseAll(bool lock);
};
