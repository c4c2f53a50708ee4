#pragma once

#include <cstdint>
#include <cstring>
#include <map>
#include <vector>

#include "Game/data/containers/GPMutex.h"
#include "platform/log/Log.h"

// A first-in, first-out store of object pointers with the lock part in front. It owns none of the
// objects: Clear and the destructor drop the pointers only. With the duplicate check on, an object whose
// key (the 32-bit value at the very start of the object) is already held is refused.
template <typename T> class GPPool : public GPMutex {
public:
    GPPool() = default;
    ~GPPool() { Clear(); }
    GPPool(const GPPool&) = delete;
    GPPool& operator=(const GPPool&) = delete;

    bool Push(T* object) {
        if (object == nullptr) {
            return false;
        }
        Scope scope(*this, true);
        if (m_check != 0) {
            const int32_t key = KeyOf(object);
            if (m_duplicates.count(key) != 0) {
                Platform::Log(Platform::LogLevel::Warning, "GPPool",
                              "Exist Same Pointer in GPPool.(assign : %d)", m_count);
                return false;
            }
            m_duplicates.emplace(key, object);
        }
        if (static_cast<size_t>(m_count) == m_ring.size()) {
            Grow();
        }
        m_ring[(m_head + static_cast<size_t>(m_count)) % m_ring.size()] = object;
        ++m_count;
        return true;
    }

    T* Pop(bool lock) {
        Scope scope(*this, lock);
        if (m_count == 0) {
            return nullptr;
        }
        T* object = m_ring[m_head];
        m_head = (m_head + 1) % m_ring.size();
        --m_count;
        if (m_check != 0) {
            m_duplicates.erase(KeyOf(object));
        }
        return object;
    }

    int32_t GetCount() const {
        Scope scope(*this, true);
        return m_count;
    }

    void Clear() {
        m_head = 0;
        m_count = 0;
        m_check = 0;
        m_duplicates.clear();
    }

    // Room for n pointers, so that the pool allocates nothing until it holds more.
    void Reserve(size_t n) {
        while (m_ring.size() < n) {
            Grow();
        }
    }

    // Not used by the pools of the game, which leave the check off; for callers that want it.
    void SetDuplicateCheck(bool on) { m_check = on ? 1 : 0; }
    bool IsDuplicateCheckOn() const { return m_check != 0; }

private:
    static int32_t KeyOf(const T* object) {
        int32_t key = 0;
        std::memcpy(&key, reinterpret_cast<const unsigned char*>(object), sizeof key);
        return key;
    }

    // A ring that keeps its room: once it has held as many pointers as the pool ever holds, pushing and
    // popping allocate nothing (the received-packet queue relies on that).
    void Grow() {
        std::vector<T*> larger(m_ring.empty() ? 16 : m_ring.size() * 2, nullptr);
        for (int32_t i = 0; i < m_count; ++i) {
            larger[static_cast<size_t>(i)] = m_ring[(m_head + static_cast<size_t>(i)) % m_ring.size()];
        }
        m_ring.swap(larger);
        m_head = 0;
    }

    std::vector<T*> m_ring;
    size_t m_head = 0;
    int32_t m_count = 0;
    int32_t m_check = 0;
    std::map<int32_t, T*> m_duplicates;
};
