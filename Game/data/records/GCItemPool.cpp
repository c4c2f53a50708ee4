/*
 * Hands out the process-wide item pool; a reset releases its records before rebuilding it.
 */
#include "Game/data/records/GCItemPool.h"

#include "engine/core/RebuildInPlace.h"

GCItemPool& GCItemPool::GetInstance() {
    static GCItemPool pool;
    return pool;
}

void GCItemPool::ResetInstance() {
    GCItemPool& pool = GetInstance();
    pool.ReleaseAllRecords(true);
    Engine::RebuildInPlace(pool);
}
