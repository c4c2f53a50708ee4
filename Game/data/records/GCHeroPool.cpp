/*
 * Hands out the process-wide hero pool; a reset releases its records before rebuilding it.
 */
#include "Game/data/records/GCHeroPool.h"

#include "engine/core/RebuildInPlace.h"

GCHeroPool& GCHeroPool::GetInstance() {
    static GCHeroPool pool;
    return pool;
}

void GCHeroPool::ResetInstance() {
    GCHeroPool& pool = GetInstance();
    pool.ReleaseAllRecords(true);
    Engine::RebuildInPlace(pool);
}
