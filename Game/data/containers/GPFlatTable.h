#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "Game/data/containers/GPFlatMap.h"
#include "Game/data/containers/GPMutex.h"

// A keyed table of object pointers for the master data, with the lock part in front: the (key, pointer)
// pairs lie in one array and an open-addressing index answers Find and the duplicate check of Insert in
// constant time, whatever order the keys come in. Walking GetMap visits the keys in ascending order, as a
// std::map would; entries appended out of order are sorted once, by Seal or by the first GetMap after
// them. The table owns none of its objects; Clear keeps the room of both arrays for the next load.
template <typename T, typename Key = int32_t> class GPFlatTable : public GPMutex {
    static_assert(std::is_integral_v<Key>);

public:
    using MapType = GPFlatMap<Key, T*>;

    T* Find(Key key, bool lock) const {
        Scope scope(*this, lock);
        if (m_slots.empty()) {
            return nullptr;
        }
        for (size_t i = SlotOf(key);; i = (i + 1) & m_mask) {
            const Slot& slot = m_slots[i];
            if (slot.object == nullptr) {
                return nullptr;
            }
            if (slot.key == key) {
                return slot.object;
            }
        }
    }

    // Stores the pointer when the key is absent; a present key keeps whatever it holds. A null object is
    // refused: it could not be told from an absent key.
    bool Insert(Key key, T* object, bool lock) {
        if (object == nullptr) {
            return false;
        }
        Scope scope(*this, lock);
        if ((m_count + 1) * 2 > m_slots.size()) {
            Rehash(m_count + 1);
        }
        size_t i = SlotOf(key);
        for (; m_slots[i].object != nullptr; i = (i + 1) & m_mask) {
            if (m_slots[i].key == key) {
                return false;
            }
        }
        m_slots[i] = Slot{key, object};
        ++m_count;
        if (!m_map.empty() && key < m_map.back().first) {
            m_sorted = false;
        }
        m_map.AppendUnordered(key, object);
        return true;
    }

    // Asks the processor for the index slot where the key would be looked for first, ahead of an Insert
    // or Find of it; keys that spread over a big index would otherwise wait for memory one at a time.
    void Prefetch(Key key) const {
        if (m_slots.empty()) {
            return;
        }
        const Slot& slot = m_slots[SlotOf(key)];
#if defined(__GNUC__) && defined(__x86_64__)
        // As an asm statement: the compiler counts a prefetch builtin as free of effects and drops a call
        // whose only work it is.
        asm volatile("prefetcht0 %0" : : "m"(slot));
#else
        __builtin_prefetch(&slot);
#endif
    }

    // Room for n more entries without growing either array (the loader passes a section's record count).
    void Reserve(size_t n) {
        m_map.reserve(m_count + n);
        if ((m_count + n) * 2 > m_slots.size()) {
            Rehash(m_count + n);
        }
    }

    // Puts the entries in key order now, so that the first walk does not have to.
    void Seal() {
        Scope scope(*this, true);
        SortIfNeeded();
    }

    const MapType& GetMap() const {
        Scope scope(*this, true);
        SortIfNeeded();
        return m_map;
    }
    int32_t GetCount() const {
        return static_cast<int32_t>(m_count);
    }

    void Clear() {
        Scope scope(*this, true);
        m_map.clear();
        if (m_count != 0) {
            std::fill(m_slots.begin(), m_slots.end(), Slot{});
        }
        m_count = 0;
        m_sorted = true;
    }

private:
    struct Slot {
        Key key = 0;
        T* object = nullptr;
    };

    size_t SlotOf(Key key) const {
        // The low 32 bits folded onto the index width: a run of consecutive keys (the usual table) takes a
        // run of neighbouring slots, so filling and looking up in key order stays within a few cache lines.
        // The high half of a 64-bit key is mixed in whole, so keys that differ only there spread.
        const uint64_t value = static_cast<std::make_unsigned_t<Key>>(key);
        uint64_t rest = value & 0xFFFFFFFFu;
        uint64_t folded = 0;
        while (rest != 0) {
            folded ^= rest;
            rest >>= m_bits;
        }
        folded ^= ((value >> 32) * 0x9E3779B97F4A7C15ull) >> (64 - m_bits);
        return static_cast<size_t>(folded) & m_mask;
    }

    // An index of at least twice `needed` slots (a power of two), refilled from the entries.
    void Rehash(size_t needed) {
        size_t capacity = 16;
        unsigned bits = 4;
        while (capacity < needed * 2) {
            capacity *= 2;
            ++bits;
        }
        m_slots.assign(capacity, Slot{});
        m_mask = capacity - 1;
        m_bits = bits;
        for (const auto& [key, object] : m_map) {
            size_t i = SlotOf(key);
            while (m_slots[i].object != nullptr) {
                i = (i + 1) & m_mask;
            }
            m_slots[i] = Slot{key, object};
        }
    }

    void SortIfNeeded() const {
        if (!m_sorted) {
            m_map.SortByKey();
            m_sorted = true;
        }
    }

    std::vector<Slot> m_slots;
    size_t m_mask = 0;
    unsigned m_bits = 4;
    size_t m_count = 0;
    mutable MapType m_map;
    mutable bool m_sorted = true;
};
