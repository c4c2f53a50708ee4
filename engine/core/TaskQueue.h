#pragma once

#include "engine/core/ArrayOf.h"
#include "engine/core/ListOf.h"
#include "engine/core/PointerTo.h"
#include "engine/core/Task.h"

#include <cstdint>

namespace Engine {

// The per-frame queue of deferred tasks, run once a frame on the game's thread with the frame's game-time
// step. Each task runs once, in push order, in the first Run after which the steps add up to its delay
// (a delay of 0 runs in the next Run, whatever the step), and is then dropped.
//
// Push, RemoveByTypeName, Clear and MarkForRemoval may be called from inside a task's Run: a task pushed
// then waits for the next Run (its delay is not counted down in the current one), and removals only mark
// nodes, unlinked when the pass ends - a marked task that the pass has yet to reach still runs if due.
// No locking: main thread only.
class TaskQueue {
public:
    TaskQueue();
    virtual ~TaskQueue();

    TaskQueue(const TaskQueue&) = delete;
    TaskQueue& operator=(const TaskQueue&) = delete;

    virtual const char* GetTypeName() const;

    // Appends the task; it never runs at once. Returns its node index in the task list.
    int Push(const PointerTo<Task>& task);

    // One pass over the queue with `step` seconds. A task destroyed elsewhere is dropped silently.
    // A task removed during the pass and held nowhere else is destroyed after the pass.
    void Run(float step);

    // Removes every queued task whose GetTypeName equals `typeName` (byte comparison): at once, or at the
    // end of the pass when called while the queue runs.
    void RemoveByTypeName(const char* typeName);

    // Removes every queued task: at once (the node pool is freed), or at the end of the pass when running.
    void Clear();

    // While running: the node is unlinked when the pass ends (each index once). Outside a run the node is
    // unlinked at once, so a mark is never left behind unapplied. Indices of no queued task are ignored.
    void MarkForRemoval(int index);

    const ListOf<PointerTo<Task>>& GetTasks() const { return tasks_; }
    bool IsRunning() const { return running_ != 0; }

private:
    bool IsQueuedIndex(int index) const;
    void RemoveNow(int index, ArrayOf<PointerTo<Task>>& released);

    ListOf<PointerTo<Task>> tasks_;
    ArrayOf<int32_t> removals_; // node indices to unlink when the pass ends, in marking order
    ArrayOf<uint8_t> isMarked_; // by node index: already in removals_ (keeps marking O(1))
    uint8_t running_ = 0;
};

} // namespace Engine
