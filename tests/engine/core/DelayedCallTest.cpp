/*
 * Checks a task that waits in a TaskQueue, calls its function once its delay has run out and then
 * leaves the queue. Time passes only through the step given to Run, so the tests need no real
 * waiting.
 */
#include "engine/core/DelayedCall.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/PointerTo.h"
#include "engine/core/TaskQueue.h"

namespace {

using Engine::DelayedCall;
using Engine::TaskQueue;

TEST(DelayedCallTest, CallsItsFunctionOnceWhenTheDelayHasRunOut) {
    struct Case {
        float delay;
        float step;
        int runsNeeded;
    };
    // A delay counts as over when the steps reach it exactly: 0.25 + 0.25 = 0.5 takes two runs.
    // For 1.6, three steps of 0.5 give only 1.5, so a fourth is needed.
    const Case cases[] = {
        {0.0f, 0.0f, 1}, // due in the next run, whatever the step
        {0.5f, 0.25f, 2},
        {1.6f, 0.5f, 4},
    };
    for (const Case& c : cases) {
        TaskQueue queue;
        int calls = 0;
        int runs = 0;
        DelayedCall::Push(&queue, c.delay, [&calls] { ++calls; });
        // The cap ends the loop if the function is never called.
        while (calls == 0 && runs < 20) {
            queue.Run(c.step);
            ++runs;
        }
        EXPECT_EQ(runs, c.runsNeeded) << "delay " << c.delay;
        queue.Run(c.step);
        EXPECT_EQ(calls, 1) << "delay " << c.delay;
        EXPECT_EQ(queue.GetTasks().count, 0u);
    }
}

TEST(DelayedCallTest, IsFoundAndRemovedByTheNameItWasMadeWith) {
    struct Case {
        const char* given;
        const char* expected;
    };
    // Only a null name falls back to "Task"; an empty one is kept.
    const Case cases[] = {{"OpenResultTask", "OpenResultTask"}, {nullptr, "Task"}, {"", ""}};
    for (const Case& c : cases) {
        Engine::PointerTo<DelayedCall> task;
        task.Create()->Set(
            1.0f, [] {}, c.given);
        EXPECT_STREQ(task->GetTypeName(), c.expected);
    }

    TaskQueue queue;
    std::vector<std::string> ran;
    DelayedCall::Push(
        &queue, 0.5f, [&ran] { ran.push_back("named"); }, "CameraWorkTask");
    DelayedCall::Push(&queue, 0.5f, [&ran] { ran.push_back("plain"); });
    // Both tasks would be due in the run below, so the missing "named" is due to this removal.
    queue.RemoveByTypeName("CameraWorkTask");
    queue.Run(1.0f);
    EXPECT_EQ(ran, (std::vector<std::string>{"plain"}));
}

TEST(DelayedCallTest, WithoutAQueueNothingIsQueuedOrCalled) {
    int calls = 0;
    EXPECT_EQ(DelayedCall::Push(nullptr, 0.0f, [&calls] { ++calls; }), 0);
    EXPECT_EQ(calls, 0);
    // A task without a function runs as a no-op.
    TaskQueue queue;
    EXPECT_NE(DelayedCall::Push(&queue, 0.0f, nullptr), 0);
    queue.Run(0.0f);
    EXPECT_EQ(queue.GetTasks().count, 0u);
}

} // namespace
