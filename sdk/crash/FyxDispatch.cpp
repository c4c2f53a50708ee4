#include "sdk/crash/FyxDispatch.h"

#include "platform/foundation/MainQueue.h"
#include "platform/foundation/SerialQueue.h"

#include <deque>
#include <mutex>

namespace {

// Made on first use, not before main: a test program's start holds the background work from a static
// initialiser of its own, which may run before this file's.
struct FyxDispatchState {
    std::mutex mutex;
    bool manual = false;
    std::deque<FyxDispatch::Work> pending;
};

FyxDispatchState& TheFyxDispatchState() {
    // Lives for the process, like the queue below.
    static FyxDispatchState* state = new FyxDispatchState;
    return *state;
}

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
        FyxDispatchState& state = TheFyxDispatchState();
        std::lock_guard<std::mutex> lock(state.mutex);
        if (state.manual) {
            state.pending.push_back(std::move(work));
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
    FyxDispatchState& state = TheFyxDispatchState();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.manual = manual;
}

std::size_t FyxDispatch::RunBackground() {
    FyxDispatchState& state = TheFyxDispatchState();
    std::size_t ran = 0;
    for (;;) {
        Work work;
        {
            std::lock_guard<std::mutex> lock(state.mutex);
            if (state.pending.empty()) {
                return ran;
            }
            work = std::move(state.pending.front());
            state.pending.pop_front();
        }
        work();
        ++ran;
    }
}

std::size_t FyxDispatch::PendingBackground() {
    FyxDispatchState& state = TheFyxDispatchState();
    std::lock_guard<std::mutex> lock(state.mutex);
    return state.pending.size();
}

void FyxDispatch::ResetInstance() {
    FyxDispatchState& state = TheFyxDispatchState();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.manual = true;
    state.pending.clear();
}
