#include "Game/data/units/GCUnitObjectPool.h"

#include "engine/core/RebuildInPlace.h"

GCUnitObjectPool& GCUnitObjectPool::GetInstance() {
    static GCUnitObjectPool pool;
    return pool;
}

void GCUnitObjectPool::ResetInstance() {
    GCUnitObjectPool& pool = GetInstance();
    pool.ReleaseAllRecords(true);
    Engine::RebuildInPlace(pool);
}
