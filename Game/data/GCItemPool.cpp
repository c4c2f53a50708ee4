/*
 * Creates one shared pool on first use and hands out that same object.
 */
#include "Game/data/GCItemPool.h"

GCItemPool& GCItemPool::GetInstance() {
    static GCItemPool pool;
    return pool;
}
