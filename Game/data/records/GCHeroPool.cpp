#include "Game/data/records/GCHeroPool.h"

GCHeroPool& GCHeroPool::GetInstance() {
    static GCHeroPool pool;
    return pool;
}
