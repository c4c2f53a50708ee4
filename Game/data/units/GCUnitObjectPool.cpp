#include "Game/data/units/GCUnitObjectPool.h"

GCUnitObjectPool& GCUnitObjectPool::GetInstance() {
    static GCUnitObjectPool pool;
    return pool;
}
