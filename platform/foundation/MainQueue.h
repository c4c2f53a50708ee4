#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Platform {

// The main thread's queue of work. Any thread posts; the shell's loop drains it once per turn on the main
// thread. A post never runs at once, not even on the main thread, so a caller's turn always ends first.
class MainQueue {
public:
    using Work = std::function<void()>;

    static MainQueue& GetInstance();
    // Tests only: nothing queued, and the calling thread becomes the main thread.
    static void ResetInstance();

    // Thread-safe; runs on a later Drain, in the order of posting from one thread.
    void Post(Work work);
    // Runs what was queued when the drain began; work posted meanwhile waits for the next drain. Returns the
    // number of items run.
    std::size_t Drain();
    std::size_t GetPendingCount();

    // The thread that drains; the first thread to ask the queue is taken unless set.
    void SetMainThread(std::thread::id id) { m_mainThread = id; }
    bool IsMainThread() const { return std::this_thread::get_id() == m_mainThread; }

private:
    MainQueue();

    std::mutex m_mutex;
    std::vector<Work> m_pending;
    // Swapped with m_pending by Drain, so a steady stream of posts reuses both buffers.
    std::vector<Work> m_running;
    std::thread::id m_mainThread;
};

} // namespace Platform
