/*
 * Runs blocks one at a time, with m_running as the single turn, held either by the worker or by a
 * thread inside Sync. Async appends to m_blocks and wakes the worker; Sync runs its block in place
 * when the queue is idle or already its own, and otherwise queues it and waits. m_mutex guards the
 * turn, the block list and the stop flag, but is not held while a block runs, so blocks may queue
 * more.
 */
#include "platform/foundation/SerialQueue.h"

#include "platform/foundation/ThreadSignalStack.h"

namespace Platform {

SerialQueue::SerialQueue(std::string label) : m_label(std::move(label)) {
    m_worker = std::thread([this] {
        const ThreadSignalStack signalStack;
        Run();
    });
}

// Blocks still queued are run before the join returns, because the worker leaves only when the
// list is empty. A block must not destroy its own queue, as the worker would join itself.
SerialQueue::~SerialQueue() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_worker.join();
}

bool SerialQueue::IsCurrent() const {
    const std::thread::id self = std::this_thread::get_id();
    // Relaxed order is enough: a thread looks only for its own id, which it alone stores and
    // clears.
    return self == m_worker.get_id() || self == m_inlineThread.load(std::memory_order_relaxed);
}

void SerialQueue::Async(Block block) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_blocks.push_back(std::move(block));
    }
    m_wake.notify_one();
}

void SerialQueue::Sync(const Block& block) {
    if (IsCurrent()) {
        block();
        return;
    }
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (!m_running && m_blocks.empty()) {
            // Nothing runs or waits: the turn is taken on the calling thread, which saves two thread
            // hand-offs; the worker starts nothing until it is given back.
            m_running = true;
            m_inlineThread.store(std::this_thread::get_id(), std::memory_order_relaxed);
            lock.unlock();
            struct GiveBack {
                SerialQueue& queue;
                ~GiveBack() {
                    bool waiting = false;
                    {
                        std::lock_guard<std::mutex> held(queue.m_mutex);
                        queue.m_inlineThread.store(std::thread::id(), std::memory_order_relaxed);
                        queue.m_running = false;
                        waiting = !queue.m_blocks.empty();
                    }
                    // The worker has something to do only when blocks came in meanwhile: waking it for
                    // nothing cost two context switches per turn.
                    if (waiting) {
                        queue.m_wake.notify_one();
                    }
                }
            } giveBack{*this};
            // The turn goes back through giveBack's destructor, so it is returned even when the
            // block throws.
            block();
            return;
        }
    }
    std::mutex doneMutex;
    std::condition_variable doneSignal;
    bool done = false;
    // The references into this frame stay valid because Sync does not return before done is set.
    // Notifying under the lock keeps the waiter from destroying doneSignal during the call.
    Async([&] {
        block();
        std::lock_guard<std::mutex> lock(doneMutex);
        done = true;
        doneSignal.notify_one();
    });
    std::unique_lock<std::mutex> lock(doneMutex);
    doneSignal.wait(lock, [&] { return done; });
}

void SerialQueue::Run() {
    for (;;) {
        Block block;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [this] {
                return (!m_blocks.empty() && !m_running) || (m_stopping && m_blocks.empty());
            });
            if (m_blocks.empty()) {
                return; // stopping with nothing left
            }
            block = std::move(m_blocks.front());
            m_blocks.pop_front();
            m_running = true;
        }
        block();
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_running = false;
        }
    }
}

} // namespace Platform
