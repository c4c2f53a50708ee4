#include "engine/core/TaskQueue.h"

#include "platform/log/Log.h"

#include <cstring>

namespace Engine {

TaskQueue::TaskQueue() = default;

TaskQueue::~TaskQueue() = default;

const char* TaskQueue::GetTypeName() const {
    return "TaskQueue";
}

int TaskQueue::Push(const PointerTo<Task>& task) {
    return tasks_.InsertTail(task);
}

void TaskQueue::Run(float step) {
    if (running_ != 0) {
        Platform::Log(Platform::LogLevel::Error, "Engine",
                      "TaskQueue::Run called from inside a task; ignored");
        return;
    }
    running_ = 1;
    {
        // The pass walks a copy with the same node indices: tasks pushed meanwhile are not in it, and it
        // keeps every task of the pass alive until its Run has returned.
        ListOf<PointerTo<Task>> snapshot(tasks_);
        for (int index = snapshot.head; index != 0; index = snapshot.Next(index)) {
            Task* task = snapshot.Item(index).Get();
            if (task == nullptr) {
                MarkForRemoval(index);
                continue;
            }
            task->delay -= step;
            if (task->delay > 0.0f) {
                continue;
            }
            task->Run();
            MarkForRemoval(index);
        }
        // Releasing a task here may run its destructor, which may mark more nodes: the loop reads the
        // count each time round.
        for (uint32_t i = 0; i < removals_.count; ++i) {
            int index = removals_.elements[i];
            isMarked_.elements[index] = 0;
            if (IsQueuedIndex(index)) {
                tasks_.UnLink(index);
                tasks_.FreeItem(index);
            }
        }
        removals_.Clean();
        running_ = 0;
    }
}

void TaskQueue::RemoveByTypeName(const char* typeName) {
    if (typeName == nullptr) {
        return;
    }
    ArrayOf<PointerTo<Task>> released;
    for (int index = tasks_.head; index != 0;) {
        int next = tasks_.Next(index);
        const Task* task = tasks_.Item(index).Get();
        const char* name = task != nullptr ? task->GetTypeName() : nullptr;
        if (name != nullptr && std::strcmp(name, typeName) == 0) {
            if (running_ != 0) {
                MarkForRemoval(index);
            } else {
                RemoveNow(index, released);
            }
        }
        index = next;
    }
    // `released` goes last, so task destructors see a consistent queue.
}

void TaskQueue::Clear() {
    if (running_ != 0) {
        for (int index = tasks_.head; index != 0; index = tasks_.Next(index)) {
            MarkForRemoval(index);
        }
        return;
    }
    // Emptied before the tasks are released, so a destructor that pushes lands in the fresh list.
    ListOf<PointerTo<Task>> released(std::move(tasks_));
    isMarked_.ClearIntern();
}

void TaskQueue::MarkForRemoval(int index) {
    if (!IsQueuedIndex(index)) {
        return;
    }
    if (running_ == 0) {
        ArrayOf<PointerTo<Task>> released;
        RemoveNow(index, released);
        return;
    }
    uint8_t& marked = isMarked_[static_cast<unsigned int>(index)];
    if (marked != 0) {
        return;
    }
    marked = 1;
    removals_.PushBack(index);
}

bool TaskQueue::IsQueuedIndex(int index) const {
    return index > 0 && static_cast<uint32_t>(index) < tasks_.capacity && !tasks_.IsFree(index);
}

void TaskQueue::RemoveNow(int index, ArrayOf<PointerTo<Task>>& released) {
    released.PushBack(std::move(tasks_.Item(index)));
    tasks_.UnLink(index);
    tasks_.FreeItem(index);
}

} // namespace Engine
