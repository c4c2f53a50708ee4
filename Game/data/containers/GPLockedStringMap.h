#pragma once

#include <cstdint>
#include <map>
#include <memory_resource>
#include <string>
#include <unordered_map>

#include "Game/data/containers/GPMutex.h"
#include "Game/data/containers/ToString.h"

// An ordered map from the decimal text of a signed 32-bit id to an object pointer, with the lock part in
// front; walking it visits the ids in text order. Lookups by id go through an integer index kept beside
// it, which answers exactly as the text key would (the decimal text of an int names one int) without
// building a string per lookup. The map owns none of its objects.
template <typename T> class GPLockedStringMap : public GPMutex {
public:
    using MapType = std::pmr::map<std::string, T*>;

    T* Find(int32_t id, bool lock) const {
        Scope scope(*this, lock);
        const auto it = m_index.find(id);
        return it == m_index.end() ? nullptr : it->second;
    }

    // Stores the pointer under the id's text when the id is absent; a present id keeps its object.
    bool Insert(int32_t id, T* object, bool lock) {
        Scope scope(*this, lock);
        if (m_index.count(id) != 0) {
            return false;
        }
        if (!m_map.emplace(ToString<int>(id), object).second) {
            return false;
        }
        m_index.emplace(id, object);
        return true;
    }

    const MapType& GetMap() const { return m_map; }
    int32_t GetCount() const { return static_cast<int32_t>(m_map.size()); }
    void Clear() {
        m_map.clear();
        m_index.clear();
    }

private:
    // Both maps' nodes come from here, so a reload reuses them.
    std::pmr::unsynchronized_pool_resource m_nodes;
    MapType m_map{&m_nodes};
    std::pmr::unordered_map<int32_t, T*> m_index{&m_nodes};
};
