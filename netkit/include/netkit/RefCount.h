#pragma once

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace Netkit {

// Thread-safe shared pointer of the kit: one pointer to a tombstone {object, atomic 64-bit count}.
// The tombstone comes from malloc; the object was made with new and is deleted with delete on
// whichever thread drops the last reference.
template <typename T> class RefCount {
public:
    struct Tombstone {
        T* m_ptr;
        std::atomic<int64_t> m_count;

        Tombstone(T* ptr) : m_ptr(ptr), m_count(1) {}

        static void DeleteInstance(Tombstone* tombstone) {
            delete tombstone->m_ptr;
            tombstone->~Tombstone();
            std::free(tombstone);
        }
    };

    RefCount() : m_tombstone(nullptr) {}
    // Takes ownership of an object made with new.
    explicit RefCount(T* object) : m_tombstone(nullptr) {
        if (object == nullptr)
            return;
        void* raw = std::malloc(sizeof(Tombstone));
        if (raw == nullptr) {
            delete object;
            throw std::bad_alloc();
        }
        m_tombstone = new (raw) Tombstone(object);
    }
    RefCount(const RefCount& other) : m_tombstone(other.m_tombstone) {
        if (m_tombstone != nullptr)
            m_tombstone->m_count.fetch_add(1, std::memory_order_relaxed);
    }
    RefCount(RefCount&& other) noexcept : m_tombstone(other.m_tombstone) { other.m_tombstone = nullptr; }
    ~RefCount() { Reset(); }

    RefCount& operator=(const RefCount& other) {
        AssignFrom(other);
        return *this;
    }
    RefCount& operator=(RefCount&& other) noexcept {
        if (this != &other) {
            Tombstone* old = m_tombstone;
            m_tombstone = other.m_tombstone;
            other.m_tombstone = nullptr;
            Drop(old);
        }
        return *this;
    }

    // Increments the other tombstone before dropping this one, so assigning a pointer to a copy of
    // itself never deletes the object on the way.
    void AssignFrom(const RefCount& other) {
        if (m_tombstone == other.m_tombstone)
            return;
        Tombstone* incoming = other.m_tombstone;
        if (incoming != nullptr)
            incoming->m_count.fetch_add(1, std::memory_order_relaxed);
        Tombstone* old = m_tombstone;
        m_tombstone = incoming;
        Drop(old);
    }

    // Drops this reference; the pointer becomes null.
    void Reset() {
        Tombstone* old = m_tombstone;
        m_tombstone = nullptr;
        Drop(old);
    }

    T* get() const { return m_tombstone ? m_tombstone->m_ptr : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const RefCount& other) const { return m_tombstone == other.m_tombstone; }
    bool operator!=(const RefCount& other) const { return m_tombstone != other.m_tombstone; }
    int64_t GetRefCount() const { return m_tombstone ? m_tombstone->m_count.load() : 0; }

private:
    static void Drop(Tombstone* tombstone) {
        if (tombstone != nullptr && tombstone->m_count.fetch_sub(1, std::memory_order_acq_rel) == 1)
            Tombstone::DeleteInstance(tombstone);
    }

    Tombstone* m_tombstone;
};

} // namespace Netkit
