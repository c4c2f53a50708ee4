#include "Game/data/units/GCProjectilePool.h"

#include "engine/core/RebuildInPlace.h"

#include <limits>

GCProjectilePool& GCProjectilePool::GetInstance() {
    static GCProjectilePool pool;
    return pool;
}

void GCProjectilePool::ResetInstance() {
    GCProjectilePool& pool = GetInstance();
    pool.ReleaseAllRecords(true);
    Engine::RebuildInPlace(pool);
}

GCProjectile* GCProjectilePool::Acquire(bool lock) {
    Scope scope(*this, lock);
    GCProjectile* projectile = AcquireRecord(false);
    if (projectile == nullptr) {
        return nullptr;
    }
    int32_t id = m_lastID;
    do {
        id = id >= std::numeric_limits<int32_t>::max() - 1 || id < 0 ? 1 : id + 1;
    } while (m_map.Find(id, false) != nullptr);
    m_lastID = id;
    projectile->SetID(id);
    return projectile;
}
