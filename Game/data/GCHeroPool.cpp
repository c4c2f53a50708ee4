/*
 * Builds the shared pool on the first call and returns it from then on.
 */
#include "Game/data/GCHeroPool.h"

GCHeroPool& GCHeroPool::GetInstance() {
    static GCHeroPool pool;
    return pool;
}
