#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class FyxNetRequestBase;

// One ordinary request on the wire at a time; priority 2 passes the limit. Waiting requests start first in,
// first out, one for each request that finishes.
class FyxNetRequestQueue {
public:
    void addOneRequest(const std::shared_ptr<FyxNetRequestBase>& request);
    void requestFinish(const std::shared_ptr<FyxNetRequestBase>& request);

    std::size_t RunningCount();
    std::size_t WaitingCount();
    // Tests only: both arrays emptied.
    void Clear();

private:
    std::recursive_mutex _queueLock;
    std::vector<std::shared_ptr<FyxNetRequestBase>> _runningQueue;
    std::vector<std::shared_ptr<FyxNetRequestBase>> _waitingQueue;
    int64_t _maxConcurrentRequest = 1;
};
