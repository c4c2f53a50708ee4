#pragma once

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Game/data/containers/GPFlatMap.h"
#include "Game/data/containers/GPFlatTable.h"
#include "Game/data/containers/GPMutex.h"

// A table of object pointers under signed 32-bit ids whose walk visits the ids in the order of their
// decimal texts ("100" before "99"), each element binding as [text, object]. Find and the duplicate check
// go through an integer index (the decimal text of an int names one int); the text view is made once from
// the index, by Seal or by the first GetMap after a change, so filling the table never keeps strings in
// order one insert at a time. The table owns none of its objects.
template <typename T> class GPFlatStringTable : public GPMutex {
public:
    using MapType = GPFlatMap<std::string, T*>;

    T* Find(int32_t id, bool lock) const {
        Scope scope(*this, lock);
        return m_index.Find(id, false);
    }

    // Stores the pointer under the id when the id is absent; a present id keeps its object. A null object
    // is refused.
    bool Insert(int32_t id, T* object, bool lock) {
        Scope scope(*this, lock);
        if (!m_index.Insert(id, object, false)) {
            return false;
        }
        m_textStale = true;
        return true;
    }

    void Reserve(size_t n) { m_index.Reserve(n); }

    // Makes the text view now, so that the first walk does not have to.
    void Seal() {
        Scope scope(*this, true);
        BuildTextView();
    }

    const MapType& GetMap() const {
        Scope scope(*this, true);
        BuildTextView();
        return m_text;
    }
    int32_t GetCount() const { return m_index.GetCount(); }

    void Clear() {
        Scope scope(*this, true);
        m_index.Clear();
        m_text.clear();
        m_textStale = false;
    }

private:
    struct TextKey {
        char text[12]; // the longest int text, "-2147483648", with no terminator; unused bytes are zero
        T* object;
    };

    void BuildTextView() const {
        if (!m_textStale) {
            return;
        }
        std::vector<TextKey> keys;
        keys.reserve(static_cast<size_t>(m_index.GetCount()));
        for (const auto& [id, object] : m_index.GetMap()) {
            TextKey key{};
            std::to_chars(key.text, key.text + sizeof key.text, id);
            key.object = object;
            keys.push_back(key);
        }
        // Zero pads the shorter text, and zero sorts before every digit and the sign: byte order of the
        // padded texts is the order of the texts. Positive ids of one width come in that order already, so
        // ids in number order are a few runs in text order, one per width: those are merged, not sorted.
        const auto textBelow = [](const TextKey& a, const TextKey& b) {
            return std::memcmp(a.text, b.text, sizeof a.text) < 0;
        };
        constexpr size_t kMergedRuns = 16;
        size_t runStarts[kMergedRuns];
        size_t runs = 0;
        for (size_t i = 1; i < keys.size() && runs < kMergedRuns; ++i) {
            if (textBelow(keys[i], keys[i - 1])) {
                runStarts[runs++] = i;
            }
        }
        if (runs == kMergedRuns) {
            std::sort(keys.begin(), keys.end(), textBelow);
        } else {
            for (size_t r = 0; r < runs; ++r) {
                const size_t end = r + 1 < runs ? runStarts[r + 1] : keys.size();
                std::inplace_merge(keys.begin(), keys.begin() + static_cast<std::ptrdiff_t>(runStarts[r]),
                                   keys.begin() + static_cast<std::ptrdiff_t>(end), textBelow);
            }
        }
        m_text.clear();
        m_text.reserve(keys.size());
        for (const TextKey& key : keys) {
            m_text.AppendUnordered(std::string(key.text, strnlen(key.text, sizeof key.text)), key.object);
        }
        m_textStale = false;
    }

    GPFlatTable<T> m_index;
    mutable MapType m_text;
    mutable bool m_textStale = false;
};
