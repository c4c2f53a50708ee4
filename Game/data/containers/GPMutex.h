#pragma once

#include <atomic>
#include <mutex>

// The lock part of every pool and keyed map: counts the nesting depth of Lock and Unlock and holds a
// recursive system mutex for as long as the depth is above 0. The records are used on the main thread, so
// the mutex is normally uncontended; it matters for the tables that the master-data reload refills on the
// patcher's worker thread while the main thread may look them up.
class GPMutex {
public:
    GPMutex() = default;
    ~GPMutex() = default;
    GPMutex(const GPMutex&) = delete;
    GPMutex& operator=(const GPMutex&) = delete;

    void Lock() const {
        m_system.lock();
        m_depth.fetch_add(1, std::memory_order_relaxed);
    }
    void Unlock() const {
        m_depth.fetch_sub(1, std::memory_order_relaxed);
        m_system.unlock();
    }
    int GetLockDepth() const { return m_depth.load(std::memory_order_relaxed); }

    // Lock and Unlock around a scope when the flag is set, nothing otherwise.
    class Scope {
    public:
        Scope(const GPMutex& mutex, bool lock) : m_mutex(lock ? &mutex : nullptr) {
            if (m_mutex != nullptr) {
                m_mutex->Lock();
            }
        }
        ~Scope() {
            if (m_mutex != nullptr) {
                m_mutex->Unlock();
            }
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        const GPMutex* m_mutex;
    };

private:
    mutable std::atomic<int> m_depth{0};
    mutable std::recursive_mutex m_system;
};
