#pragma once

#include <cstdint>
#include <mutex>
#include <pthread.h>

namespace Netkit {

// Recursive lock owned by every kit object with shared state. The validity word tells a live section
// from a destroyed one, so teardown paths can avoid touching a destroyed mutex.
class CriticalSection {
public:
    static constexpr uint32_t ValidValue = 0x3FAF713;

    CriticalSection();
    ~CriticalSection() noexcept(false);
    CriticalSection(const CriticalSection&) = delete;
    CriticalSection& operator=(const CriticalSection&) = delete;

    void Lock();
    // Takes the lock when no other thread holds it; false, without waiting, when one does.
    bool TryLock();
    void Unlock();
    void LockUnlessDestroyed();
    bool IsValid() const { return m_validity == ValidValue; }

    // For condition variables that wait with this lock.
    pthread_mutex_t* GetNativeMutex() { return &m_mutex; }

private:
    volatile uint32_t m_validity;
    pthread_mutex_t m_mutex;
};

// Holds a critical section for one scope.
class CriticalSectionLock {
public:
    explicit CriticalSectionLock(CriticalSection& cs) : m_cs(cs) { m_cs.Lock(); }
    // Takes over a lock the caller holds already (after a TryLock).
    CriticalSectionLock(CriticalSection& cs, std::adopt_lock_t) : m_cs(cs) {}
    ~CriticalSectionLock() noexcept(false) { m_cs.Unlock(); }
    CriticalSectionLock(const CriticalSectionLock&) = delete;
    CriticalSectionLock& operator=(const CriticalSectionLock&) = delete;

private:
    CriticalSection& m_cs;
};

} // namespace Netkit
