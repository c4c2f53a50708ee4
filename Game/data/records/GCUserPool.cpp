#include "Game/data/records/GCUserPool.h"

GCUserPool& GCUserPool::GetInstance() {
    static GCUserPool pool;
    return pool;
}

void GCUserPool::ReleaseAll(bool lock) {
    Scope scope(*this, lock);
    Scope mapScope(m_map, true);
    for (const auto& [key, user] : m_map.GetMap()) {
        PutBack(user);
    }
    m_map.Clear();
}
