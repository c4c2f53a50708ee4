/*
 * Wraps a plain function as a task: Push creates one, fills it through Set and hands it to the
 * queue, and Run makes the call.
 */
#include "engine/core/DelayedCall.h"

#include <utility>

#include "engine/core/PointerTo.h"
#include "engine/core/TaskQueue.h"

namespace Engine {

void DelayedCall::Set(float seconds, std::function<void()> call, const char* typeName) {
    delay = seconds;
    m_call = std::move(call);
    m_typeName = typeName != nullptr ? typeName : "Task";
}

void DelayedCall::Run() {
    // Calling an empty std::function would throw, so an empty one does nothing.
    if (m_call) {
        m_call();
    }
}

int DelayedCall::Push(TaskQueue* queue, float seconds, std::function<void()> call, const char* typeName) {
    if (queue == nullptr) {
        return 0;
    }
    PointerTo<DelayedCall> task;
    task.Create()->Set(seconds, std::move(call), typeName);
    return queue->Push(PointerTo<Task>(task));
}

} // namespace Engine
