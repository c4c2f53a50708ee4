#pragma once

#include <cstdint>
#include <map>

#include "Game/data/containers/GPMutex.h"

// An ordered map from a signed 64-bit uid to an object pointer, with the lock part in front. The map owns
// none of its objects.
template <typename T> class GPLockedUIDMap : public GPMutex {
public:
    using MapType = std::map<int64_t, T*>;

    T* Find(int64_t key, bool lock) const {
        Scope scope(*this, lock);
        const auto it = m_map.find(key);
        return it == m_map.end() ? nullptr : it->second;
    }

    bool Insert(int64_t key, T* object, bool lock) {
        Scope scope(*this, lock);
        return m_map.emplace(key, object).second;
    }

    bool Erase(int64_t key, bool lock) {
        Scope scope(*this, lock);
        return m_map.erase(key) != 0;
    }

    int32_t GetCount(bool lock) const {
        Scope scope(*this, lock);
        return static_cast<int32_t>(m_map.size());
    }

    const MapType& GetMap() const { return m_map; }
    void Clear() { m_map.clear(); }

private:
    MapType m_map;
};
