#include "platform/foundation/MainQueue.h"

#include <new>

namespace Platform {

MainQueue::MainQueue() : m_mainThread(std::this_thread::get_id()) {}

MainQueue& MainQueue::GetInstance() {
    static MainQueue queue;
    return queue;
}

void MainQueue::ResetInstance() {
    MainQueue& queue = GetInstance();
    queue.~MainQueue();
    new (&queue) MainQueue();
}

void MainQueue::Post(Work work) {
    if (!work) {
        return;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pending.push_back(std::move(work));
}

std::size_t MainQueue::Drain() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_pending.empty()) {
            return 0;
        }
        m_running.swap(m_pending);
    }
    const std::size_t count = m_running.size();
    for (Work& work : m_running) {
        work();
    }
    m_running.clear();
    return count;
}

std::size_t MainQueue::GetPendingCount() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_pending.size();
}

} // namespace Platform
