#include "Game/data/records/GCItemPool.h"

GCItemPool& GCItemPool::GetInstance() {
    static GCItemPool pool;
    return pool;
}
