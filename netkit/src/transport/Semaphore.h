#pragma once

#include <cstdint>
#include <pthread.h>

#include "transport/CriticalSection.h"

namespace Netkit {

// Counting semaphore on which the networker thread sleeps. Wait waits once and does not report
// whether it took a unit.
class Semaphore {
public:
    static constexpr uint32_t Infinite = 0xFFFFFFFF;

    Semaphore(int32_t initialCount, int32_t maxCount);
    ~Semaphore() noexcept(false);
    Semaphore(const Semaphore&) = delete;
    Semaphore& operator=(const Semaphore&) = delete;

    void Wait(uint32_t timeoutMs);
    void Release(int32_t n = 1);

    int32_t GetCount();

private:
    int32_t m_count;
    pthread_cond_t m_cond;
    CriticalSection m_cs;
};

} // namespace Netkit
