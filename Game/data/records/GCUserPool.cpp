/*
 * Provides the shared user pool, with the record handling left to the base class.
 */
#include "Game/data/records/GCUserPool.h"

#include "engine/core/RebuildInPlace.h"

GCUserPool& GCUserPool::GetInstance() {
    static GCUserPool pool;
    return pool;
}

void GCUserPool::ResetInstance() {
    GCUserPool& pool = GetInstance();
    // Records go back before the pool is rebuilt.
    pool.ReleaseAllRecords(true);
    Engine::RebuildInPlace(pool);
}

void GCUserPool::ReleaseAll(bool lock) {
    ReleaseAllRecords(lock);
}
