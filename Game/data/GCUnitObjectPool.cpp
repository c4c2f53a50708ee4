/*
 * The one shared pool comes into being at the first call.
 */
#include "Game/data/GCUnitObjectPool.h"

GCUnitObjectPool& GCUnitObjectPool::GetInstance() {
    static GCUnitObjectPool pool;
    return pool;
}
