#pragma once

#include <cstdint>

#include "transport/Clock.h"

namespace Netkit {

// Free list of idle objects of T, trimmed at most every 10,001 ms down to the swing in demand seen since
// the last trim. T keeps the list link in a member `T* m_poolLink`, which is null exactly while the object
// is in use (the last idle object links to an end mark), so an object given back twice is recognisable.
// The owner locks around every call.
template <typename T> class CObjectPool {
public:
    typedef int64_t (*ClockFunction)();
    static constexpr uint32_t ShrinkIntervalMs = 10001;

    CObjectPool()
        : m_freeList(nullptr), m_freeCount(0), m_lowestFreeCount(0), m_highestFreeCount(0),
          m_lastShrinkTime(0), m_clock(&TimerWallClockMs), m_shrunkOnce(false) {}
    CObjectPool(const CObjectPool&) = delete;
    CObjectPool& operator=(const CObjectPool&) = delete;
    ~CObjectPool() { DeleteAll(); }

    int64_t GetFreeCount() const { return m_freeCount; }
    int64_t GetLowestFreeCount() const { return m_lowestFreeCount; }
    int64_t GetHighestFreeCount() const { return m_highestFreeCount; }
    static bool IsIdle(const T* object) { return object->m_poolLink != nullptr; }
    // The trim's clock; milliseconds, only differences matter.
    void SetClock(ClockFunction clock) { m_clock = clock; }

    // An idle object, unlinked; null when there is none.
    T* Pop() {
        T* object = m_freeList;
        if (object == nullptr)
            return nullptr;
        m_freeList = object->m_poolLink == EndMark() ? nullptr : object->m_poolLink;
        object->m_poolLink = nullptr;
        --m_freeCount;
        if (m_freeCount < m_lowestFreeCount)
            m_lowestFreeCount = m_freeCount;
        return object;
    }

    // Puts an object in use (link null) at the front of the free list.
    void Push(T* object) {
        object->m_poolLink = m_freeList != nullptr ? m_freeList : EndMark();
        m_freeList = object;
        ++m_freeCount;
        if (m_freeCount > m_highestFreeCount)
            m_highestFreeCount = m_freeCount;
    }

    void ShrinkOnNeed() {
        if (m_freeCount == 0)
            return;
        uint32_t now = static_cast<uint32_t>(m_clock());
        if (m_shrunkOnce && static_cast<uint32_t>(now - m_lastShrinkTime) < ShrinkIntervalMs)
            return;
        m_shrunkOnce = true;
        m_lastShrinkTime = now;
        int64_t spare = m_highestFreeCount - m_lowestFreeCount;
        if (spare >= 0 && m_freeCount - spare >= 1) {
            for (int64_t n = m_freeCount - spare; n > 0; --n)
                delete TakeFront();
        }
        m_lowestFreeCount = m_freeCount;
        m_highestFreeCount = m_freeCount;
    }

    void DeleteAll() {
        while (m_freeList != nullptr)
            delete TakeFront();
        m_lowestFreeCount = 0;
        m_highestFreeCount = 0;
    }

private:
    static T* EndMark() { return reinterpret_cast<T*>(static_cast<uintptr_t>(1)); }

    T* TakeFront() {
        T* object = m_freeList;
        m_freeList = object->m_poolLink == EndMark() ? nullptr : object->m_poolLink;
        object->m_poolLink = nullptr;
        --m_freeCount;
        return object;
    }

    T* m_freeList;
    int64_t m_freeCount;
    int64_t m_lowestFreeCount;
    int64_t m_highestFreeCount;
    uint32_t m_lastShrinkTime;
    ClockFunction m_clock;
    bool m_shrunkOnce;
};

} // namespace Netkit
