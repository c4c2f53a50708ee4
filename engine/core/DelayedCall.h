#pragma once

#include <functional>

#include "engine/core/Task.h"

namespace Engine {

class TaskQueue;

// A task that only calls one function once its delay of game time has run out, for the deferred work that
// needs no class of its own. It answers GetTypeName with the name it was made with, so a caller that
// removes or looks for its tasks by type name (TaskQueue::RemoveByTypeName) still finds them.
class DelayedCall : public Task {
public:
    // `typeName` must outlive the task (a string literal); "Task" names it like an unnamed task.
    void Set(float seconds, std::function<void()> call, const char* typeName = "Task");

    const char* GetTypeName() const override { return m_typeName; }
    void Run() override;

    // Makes a delayed call and pushes it on `queue`; the node index of the queued task, or 0 without a
    // queue (nothing is queued then).
    static int Push(TaskQueue* queue, float seconds, std::function<void()> call,
                    const char* typeName = "Task");

private:
    std::function<void()> m_call;
    const char* m_typeName = "Task";
};

} // namespace Engine
