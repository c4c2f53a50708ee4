#pragma once

#include <cstdint>

#include "Game/data/units/GCProjectile.h"
#include "Game/data/containers/GCRecordPool.h"
#include "Game/data/containers/GPLockedMap.h"

// The projectiles in flight, keyed by the id the pool gives each one when it hands it out.
class GCProjectilePool : public GCRecordPool<GCProjectile, GPLockedMap<GCProjectile>, int32_t> {
public:
    static GCProjectilePool& GetInstance();
    // Tests only: back to the constructed state (see tests/support/ResetProcessState).
    static void ResetInstance();

    GCProjectilePool() = default;

    // The oldest free record with a new id: the id after the last one given out, 1 after 2147483646, and
    // never an id still in the map. Null, using no id, when none is free. The record is not registered.
    GCProjectile* Acquire(bool lock);
    bool Add(GCProjectile* projectile, bool lock) {
        return projectile != nullptr && AddRecord(projectile->GetID(), projectile, lock);
    }
    GCProjectile* Find(int32_t id, bool lock) const { return FindRecord(id, lock); }
    bool Release(GCProjectile* projectile, bool lock) { return ReleaseRecord(projectile, lock); }
    bool RemoveAndRelease(GCProjectile* projectile, bool lock) {
        return projectile != nullptr && RemoveAndReleaseRecord(projectile->GetID(), projectile, lock);
    }

    int32_t GetLastID() const { return m_lastID; }
    // For tests and a restarted session.
    void SetLastID(int32_t id) { m_lastID = id; }

private:
    int32_t m_lastID = 0;
};
