/*
 * Builds a semaphore from a condition variable and a count guarded by m_cs. Release raises the
 * count and signals under the lock; Wait takes a unit at once or sleeps a single time. A unit
 * released while nobody sleeps stays in the count, so the next Wait finds it.
 */
#include "transport/Semaphore.h"

#include "netkit/Exception.h"
#include "transport/Clock.h"

namespace Netkit {

Semaphore::Semaphore(int32_t initialCount, int32_t /*maxCount*/) : m_count(initialCount) {
    int result = pthread_cond_init(&m_cond, nullptr);
    if (result != 0)
        throw Exception(L"pthread_cond_init function is failed. errno:%d", result);
}

Semaphore::~Semaphore() noexcept(false) {
    int result = pthread_cond_destroy(&m_cond);
    if (result != 0)
        throw Exception(L"pthread_cond_destroy function is failed. errno:%d", result);
}

void Semaphore::Wait(uint32_t timeoutMs) {
    timespec deadline = {};
    // The timed wait takes an absolute time. Fixing it before locking makes time spent waiting for
    // the mutex count against the timeout.
    if (timeoutMs != Infinite)
        deadline = AddMsToTimeSpec(CurrentTimeSpec(), timeoutMs);
    CriticalSectionLock lock(m_cs);
    if (m_count >= 1) {
        --m_count;
        return;
    }
    if (timeoutMs == Infinite)
        pthread_cond_wait(&m_cond, m_cs.GetNativeMutex());
    else
        pthread_cond_timedwait(&m_cond, m_cs.GetNativeMutex(), &deadline);
    // After a timeout, a spurious wake-up or another thread taking the unit, the count may be 0;
    // this test keeps it from going negative.
    if (m_count >= 1)
        --m_count;
}

void Semaphore::Release(int32_t n) {
    // One signal is only sure to wake one waiter, so larger releases are refused.
    if (n >= 2)
        throw Exception(L"Semaphore.Release with >1 is not supported!");
    int result;
    {
        CriticalSectionLock lock(m_cs);
        m_count += n;
        result = pthread_cond_signal(&m_cond);
    }
    if (result != 0)
        throw Exception(L"pthread_cond_signal functon is failed. errno:%d", result);
}

int32_t Semaphore::GetCount() {
    CriticalSectionLock lock(m_cs);
    return m_count;
}

} // namespace Netkit
