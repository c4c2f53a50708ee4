#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

// An ordered map kept as one sorted array of (key, value) pairs: walking it visits the keys in ascending
// order and its elements bind as [key, value], as those of std::map do. Lookups are binary searches.
// Filling it in key order appends; a key below the last one is placed by a binary search and a move of the
// entries above it, which suits the small inner tables of the master data. The big tables are filled
// through GPFlatTable, which appends in any order and sorts once.
template <typename Key, typename Value> class GPFlatMap {
public:
    using key_type = Key;
    using mapped_type = Value;
    using value_type = std::pair<Key, Value>;
    using Storage = std::vector<value_type>;
    using const_iterator = typename Storage::const_iterator;
    using iterator = typename Storage::iterator;
    using size_type = size_t;

    const_iterator begin() const { return m_entries.begin(); }
    const_iterator end() const { return m_entries.end(); }
    iterator begin() { return m_entries.begin(); }
    iterator end() { return m_entries.end(); }
    size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    const value_type& back() const { return m_entries.back(); }

    const_iterator lower_bound(const Key& key) const {
        return std::lower_bound(m_entries.begin(), m_entries.end(), key, KeyBelow);
    }
    iterator lower_bound(const Key& key) {
        return std::lower_bound(m_entries.begin(), m_entries.end(), key, KeyBelow);
    }
    const_iterator find(const Key& key) const {
        const const_iterator it = lower_bound(key);
        return it != m_entries.end() && !(key < it->first) ? it : m_entries.end();
    }
    iterator find(const Key& key) {
        const iterator it = lower_bound(key);
        return it != m_entries.end() && !(key < it->first) ? it : m_entries.end();
    }
    size_t count(const Key& key) const { return find(key) != m_entries.end() ? 1 : 0; }
    bool contains(const Key& key) const { return count(key) != 0; }

    // The value under the key; a shared empty value when the key is absent (no exceptions here).
    const Value& at(const Key& key) const {
        static const Value kAbsent{};
        const const_iterator it = find(key);
        return it != m_entries.end() ? it->second : kAbsent;
    }

    // Stores the value when the key is absent; a present key keeps what it holds. The iterator names the
    // entry under the key either way.
    std::pair<iterator, bool> try_emplace(const Key& key, Value value) {
        if (m_entries.empty() || m_entries.back().first < key) {
            m_entries.emplace_back(key, std::move(value));
            return {m_entries.end() - 1, true};
        }
        const iterator it = lower_bound(key);
        if (!(key < it->first)) {
            return {it, false};
        }
        return {m_entries.emplace(it, key, std::move(value)), true};
    }

    // The value under the key, default-made first when absent.
    Value& operator[](const Key& key) { return try_emplace(key, Value{}).first->second; }

    size_t erase(const Key& key) {
        const iterator it = find(key);
        if (it == m_entries.end()) {
            return 0;
        }
        m_entries.erase(it);
        return 1;
    }

    // Empties the map; the room stays for the next fill.
    void clear() { m_entries.clear(); }
    void reserve(size_t n) { m_entries.reserve(n); }

    // For GPFlatTable, which keeps the keys unique itself: appends without ordering, then sorts once.
    void AppendUnordered(const Key& key, Value value) { m_entries.emplace_back(key, std::move(value)); }
    void SortByKey() {
        std::sort(m_entries.begin(), m_entries.end(),
                  [](const value_type& a, const value_type& b) { return a.first < b.first; });
    }

private:
    static bool KeyBelow(const value_type& entry, const Key& key) { return entry.first < key; }

    Storage m_entries;
};
