#pragma once

#include <memory>

class PeltaApiMessage;

// A preview-image task of a link message. Tasks run one at a time on the main queue; one posted while
// another runs waits for it, so every held-back message is sent.
class PeltaApiTask : public std::enable_shared_from_this<PeltaApiTask> {
public:
    static constexpr double kTimeoutSeconds = 5.0;

    virtual ~PeltaApiTask();
    // Queues the task on the main queue.
    void postOnMainThread();
    // Runs the task when it can take the current-task slot, else queues it behind the running one.
    void internalMain();
    virtual void main() = 0;
    virtual void cancel() {}

    // The task that holds the slot (none when free).
    static PeltaApiTask* CurrentTask();
    // Tests only: no task, nothing waiting.
    static void ResetInstance();

protected:
    // Gives the slot up and starts the next waiting task.
    void Finish();
};
