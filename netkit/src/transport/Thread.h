#pragma once

#include <pthread.h>

namespace Netkit {

// A POSIX thread running one procedure with one argument. The destructor joins it.
class Thread {
public:
    typedef void (*ThreadProc)(void* context);

    Thread(ThreadProc procedure, void* argument);
    ~Thread() noexcept(false);
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    void Start();
    // Waits for the thread to end; does nothing when there is no thread (never started, or joined).
    void Join();
    bool IsRunning() const { return m_started; }

private:
    static void* Entry(void* self);

    pthread_t m_handle;
    ThreadProc m_procedure;
    void* m_argument;
    bool m_started;
};

} // namespace Netkit
