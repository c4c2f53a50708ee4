#include "sdk/messenger_a/PeltaApi/PeltaApiTask.h"

#include "platform/foundation/MainQueue.h"

#include <atomic>
#include <deque>

namespace {

std::atomic<PeltaApiTask*> g_peltaCurrentTask{nullptr};
// The running task keeps itself alive until it is done; the next ones wait in order.
std::shared_ptr<PeltaApiTask> g_peltaRunningTask;
std::deque<std::shared_ptr<PeltaApiTask>> g_peltaWaitingTasks;

} // namespace

PeltaApiTask::~PeltaApiTask() {
    PeltaApiTask* self = this;
    g_peltaCurrentTask.compare_exchange_strong(self, nullptr);
}

void PeltaApiTask::postOnMainThread() {
    Platform::MainQueue::GetInstance().Post([task = shared_from_this()] { task->internalMain(); });
}

void PeltaApiTask::internalMain() {
    PeltaApiTask* expected = nullptr;
    if (!g_peltaCurrentTask.compare_exchange_strong(expected, this)) {
        if (expected != this) {
            g_peltaWaitingTasks.push_back(shared_from_this());
        }
        return;
    }
    g_peltaRunningTask = shared_from_this();
    main();
}

void PeltaApiTask::Finish() {
    PeltaApiTask* self = this;
    if (!g_peltaCurrentTask.compare_exchange_strong(self, nullptr)) {
        return;
    }
    // Released on a later turn: the task may be inside one of its own calls now.
    if (g_peltaRunningTask.get() == this) {
        Platform::MainQueue::GetInstance().Post([done = std::move(g_peltaRunningTask)] {});
        g_peltaRunningTask.reset();
    }
    if (!g_peltaWaitingTasks.empty()) {
        auto next = std::move(g_peltaWaitingTasks.front());
        g_peltaWaitingTasks.pop_front();
        Platform::MainQueue::GetInstance().Post([next] { next->internalMain(); });
    }
}

PeltaApiTask* PeltaApiTask::CurrentTask() {
    return g_peltaCurrentTask.load();
}

void PeltaApiTask::ResetInstance() {
    g_peltaWaitingTasks.clear();
    auto running = std::move(g_peltaRunningTask);
    g_peltaRunningTask.reset();
    g_peltaCurrentTask.store(nullptr);
    running.reset();
}
