/*
 * Admits requests up to a concurrency limit and keeps the rest in arrival order. addOneRequest
 * either starts a request or parks it; a started one must come back through requestFinish, which
 * frees its place and starts the oldest waiting request. One recursive lock guards both lists.
 */
#include "sdk/crash/FyxNetRequestQueue.h"

#include "sdk/crash/FyxDispatch.h"
#include "sdk/crash/FyxNetRequestBase.h"

#include <algorithm>

namespace {

bool FyxQueueHolds(const std::vector<std::shared_ptr<FyxNetRequestBase>>& queue,
                   const std::shared_ptr<FyxNetRequestBase>& request) {
    return std::find(queue.begin(), queue.end(), request) != queue.end();
}

void FyxQueueStart(const std::shared_ptr<FyxNetRequestBase>& request) {
    FyxDispatch::Background([request] { request->_startAsync(); });
}

} // namespace

void FyxNetRequestQueue::addOneRequest(const std::shared_ptr<FyxNetRequestBase>& request) {
    if (!request) {
        return;
    }
    std::lock_guard<std::recursive_mutex> lock(_queueLock);
    // A request already held in either list is ignored, so the same object can't take two places.
    if (FyxQueueHolds(_runningQueue, request) || FyxQueueHolds(_waitingQueue, request)) {
        return;
    }
    // With the limit at 1, A runs and B waits; a priority 2 request P still starts at once, which
    // makes two running.
    if (request->priority == 2 || static_cast<int64_t>(_runningQueue.size()) < _maxConcurrentRequest) {
        _runningQueue.push_back(request);
        FyxQueueStart(request);
    } else {
        _waitingQueue.push_back(request);
    }
}

void FyxNetRequestQueue::requestFinish(const std::shared_ptr<FyxNetRequestBase>& request) {
    std::lock_guard<std::recursive_mutex> lock(_queueLock);
    auto running = std::find(_runningQueue.begin(), _runningQueue.end(), request);
    if (running == _runningQueue.end()) {
        // Finishing a request that only waits withdraws it. No place was freed, so nothing else
        // starts.
        std::erase(_waitingQueue, request);
        return;
    }
    _runningQueue.erase(running);
    if (!_waitingQueue.empty()) {
        // This copy keeps the request alive once its list entry is erased.
        std::shared_ptr<FyxNetRequestBase> next = _waitingQueue.front();
        _waitingQueue.erase(_waitingQueue.begin());
        _runningQueue.push_back(next);
        FyxQueueStart(next);
    }
}

std::size_t FyxNetRequestQueue::RunningCount() {
    std::lock_guard<std::recursive_mutex> lock(_queueLock);
    return _runningQueue.size();
}

std::size_t FyxNetRequestQueue::WaitingCount() {
    std::lock_guard<std::recursive_mutex> lock(_queueLock);
    return _waitingQueue.size();
}

void FyxNetRequestQueue::Clear() {
    std::lock_guard<std::recursive_mutex> lock(_queueLock);
    _runningQueue.clear();
    _waitingQueue.clear();
}
