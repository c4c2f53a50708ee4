#pragma once

#include <cstdint>
#include <map>
#include <memory_resource>

#include "Game/data/containers/GPMutex.h"

// An ordered map from a signed 32-bit key to an object pointer, with the lock part in front. The map owns
// none of its objects: Erase, Clear and the destructor leave them alone. Its nodes come from a pool of its
// own, so clearing and refilling a big table (the master-data reload) reuses them instead of freeing and
// allocating one node per entry.
template <typename T> class GPLockedMap : public GPMutex {
public:
    using MapType = std::pmr::map<int32_t, T*>;

    T* Find(int32_t key, bool lock) const {
        Scope scope(*this, lock);
        const auto it = m_map.find(key);
        return it == m_map.end() ? nullptr : it->second;
    }

    // Stores the pointer when the key is absent; a present key keeps whatever it holds.
    bool Insert(int32_t key, T* object, bool lock) {
        Scope scope(*this, lock);
        // Tables are mostly filled in key order: a key above every other one goes to the end unsearched.
        if (m_map.empty() || m_map.rbegin()->first < key) {
            m_map.emplace_hint(m_map.end(), key, object);
            return true;
        }
        return m_map.emplace(key, object).second;
    }

    bool Erase(int32_t key, bool lock) {
        Scope scope(*this, lock);
        return m_map.erase(key) != 0;
    }

    const MapType& GetMap() const { return m_map; }
    void Clear() { m_map.clear(); }

private:
    std::pmr::unsynchronized_pool_resource m_nodes;
    MapType m_map{&m_nodes};
};
