#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace Platform {

// A serial dispatch queue: one worker thread runs the blocks one after another in the order they came.
// `Sync` waits for its block; a block that calls `Sync` on its own queue runs the inner block at once
// (it is already inside the queue's one turn).
class SerialQueue {
public:
    using Block = std::function<void()>;

    explicit SerialQueue(std::string label);
    ~SerialQueue();
    SerialQueue(const SerialQueue&) = delete;
    SerialQueue& operator=(const SerialQueue&) = delete;

    void Async(Block block);
    void Sync(const Block& block);
    bool IsCurrent() const { return std::this_thread::get_id() == m_worker.get_id(); }
    const std::string& GetLabel() const { return m_label; }

private:
    void Run();

    std::string m_label;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Block> m_blocks;
    bool m_stopping = false;
    std::thread m_worker;
};

} // namespace Platform
