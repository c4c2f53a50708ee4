#include "sdk/crash/FyxDispatch.h"

#include "platform/foundation/MainQueue.h"
#include "platform/foundation/SerialQueue.h"

#include <deque>
#include <mutex>

namespace {

std::mutex g_fyxDispatchMutex;
bool g_fyxDispatchManual = false;
std::deque<FyxDispatch::Work> g_fyxDispatchPending;

Platform::SerialQueue& FyxBackgroundQueue() {
    // Lives for the process: work may still be queued while static objects go away.
    static Platform::SerialQueue* queue = new Platform::SerialQueue("fyx.background");
    return *queue;
}

} // namespace

void FyxDispatch::Background(Work work) {
    if (!work) {
        return;
    }
    {
        std::lock_guard<std::mutex> lock(g_fyxDispatchMutex);
        if (g_fyxDispatchManual) {
            g_fyxDispatchPending.push_back(std::move(work));
            return;
        }
    }
    FyxBackgroundQueue().Async(std::move(work));
}

void FyxDispatch::BackgroundAfter(double seconds, Work work) {
    Platform::MainQueue::GetInstance().PostAfter(
        seconds, [work = std::move(work)]() mutable { Background(std::move(work)); });
}

void FyxDispatch::Main(Work work) {
    Platform::MainQueue::GetInstance().Post(std::move(work));
}

void FyxDispatch::MainAfter(double seconds, Work work) {
    Platform::MainQueue::GetInstance().PostAfter(seconds, std::move(work));
}

void FyxDispatch::SetManual(bool manual) {
    std::lock_guard<std::mutex> lock(g_fyxDispatchMutex);
    g_fyxDispatchManual = manual;
}

std::size_t FyxDispatch::RunBackground() {
    std::size_t ran = 0;
    for (;;) {
        Work work;
        {
            std::lock_guard<std::mutex> lock(g_fyxDispatchMutex);
            if (g_fyxDispatchPending.empty()) {
                return ran;
            }
            work = std::move(g_fyxDispatchPending.front());
            g_fyxDispatchPending.pop_front();
        }
        work();
        ++ran;
    }
}

std::size_t FyxDispatch::PendingBackground() {
    std::lock_guard<std::mutex> lock(g_fyxDispatchMutex);
    return g_fyxDispatchPending.size();
}

void FyxDispatch::ResetInstance() {
    std::lock_guard<std::mutex> lock(g_fyxDispatchMutex);
    g_fyxDispatchManual = true;
    g_fyxDispatchPending.clear();
}
