#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace Platform {

// A serial dispatch queue: one worker thread runs the blocks one after another in the order they came.
// `Sync` waits for its block; when nothing runs or waits it runs the block on the calling thread, which then
// counts as the queue's own. A block that calls `Sync` on its own queue runs the inner block at once (it is
// already inside the queue's one turn).
class SerialQueue {
public:
    using Block = std::function<void()>;

    explicit SerialQueue(std::string label);
    ~SerialQueue();
    SerialQueue(const SerialQueue&) = delete;
    SerialQueue& operator=(const SerialQueue&) = delete;

    void Async(Block block);
    void Sync(const Block& block);
    bool IsCurrent() const;
    const std::string& GetLabel() const { return m_label; }

private:
    void Run();

    std::string m_label;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Block> m_blocks;
    bool m_stopping = false;
    // A block runs: on the worker, or on a thread inside `Sync`.
    bool m_running = false;
    std::atomic<std::thread::id> m_inlineThread{};
    std::thread m_worker;
};

} // namespace Platform
