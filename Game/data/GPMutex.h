#pragma once

#include <atomic>
#include <mutex>

// The lock part of every pool and keyed map. Records of the data model are used on the main thread, so Lock
// and Unlock only count nesting; the system mutex exists for the object's life but is never taken. Code
// that needs readers kept out (the master-data reload) holds a real lock of its own.
class GPMutex {
public:
    GPMutex() = default;
    ~GPMutex() = default;
    GPMutex(const GPMutex&) = delete;
    GPMutex& operator=(const GPMutex&) = delete;

    void Lock() const { m_depth.fetch_add(1, std::memory_order_relaxed); }
    void Unlock() const { m_depth.fetch_sub(1, std::memory_order_relaxed); }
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
    // Atomic so that a map read on one thread while another counts does not race on the depth.
    mutable std::atomic<int> m_depth{0};
    std::mutex m_system;
};
