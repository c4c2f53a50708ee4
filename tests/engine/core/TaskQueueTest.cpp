/*
 * Drives a task queue with probe tasks that write a log entry when they run and another when they
 * are destroyed, then checks the log and the queue's list. Each Run is one pass: it takes the step
 * off the delays and runs the tasks that are due, in push order. Tasks pushed during a pass wait
 * for the next one, and removals asked for during a pass are carried out at its end, while outside
 * a pass they happen at once. A test that keeps its own reference to a task also keeps that task
 * from being destroyed by the queue.
 */
#include "engine/core/TaskQueue.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Engine::PointerTo;
using Engine::Task;
using Engine::TaskQueue;

// Global so that tasks can still log while the fixture and its queue are being destroyed. Those
// late entries are why SetUp clears it.
std::vector<std::string> g_events;

// A task whose behaviour is set by the test; named tasks report their own type name.
class ProbeTask : public Task {
public:
    // Logs before calling onDestroy, so the entry is there even while the callback looks at the
    // queue.
    ~ProbeTask() override {
        g_events.push_back("~" + label);
        if (onDestroy) {
            onDestroy();
        }
    }
    // Without a name of its own a task reports the base class name, which removal by "Task" relies
    // on. The returned pointer lasts until typeName changes.
    const char* GetTypeName() const override {
        return typeName.empty() ? Task::GetTypeName() : typeName.c_str();
    }
    void Run() override {
        // The entry comes before the callback, so anything the callback causes is logged after the
        // label.
        g_events.push_back(label);
        if (onRun) {
            onRun(*this);
        }
    }

    std::string label;
    std::string typeName;
    // The task is handed to the callback, so it can push itself again without capturing a
    // reference to itself, which would keep it alive for good.
    std::function<void(ProbeTask&)> onRun;
    std::function<void()> onDestroy;
};

class TaskQueueTest : public testing::Test {
protected:
    void SetUp() override { g_events.clear(); }

    PointerTo<ProbeTask> Make(const std::string& label, float delay = 0.0f,
                              const std::string& typeName = "") {
        PointerTo<ProbeTask> task;
        task.Create();
        task->label = label;
        task->delay = delay;
        task->typeName = typeName;
        return task;
    }

    // The reference made here is temporary, so afterwards the queue is the task's owner and its
    // removal shows up as a "~" entry. The result is the entry's index in the list, as taken by
    // Item and MarkForRemoval.
    int Push(const std::string& label, float delay = 0.0f, const std::string& typeName = "") {
        return queue_.Push(Make(label, delay, typeName));
    }

    std::string HeadLabel() const {
        const auto& tasks = queue_.GetTasks();
        // A head of 0 means an empty list. The cast holds because the tasks queued here are
        // ProbeTask objects; do not call this when the head entry has no task.
        return tasks.head == 0 ? "" : static_cast<ProbeTask*>(tasks.Item(tasks.head).Get())->label;
    }

    // Labels that ran, without the destructor events.
    static std::vector<std::string> Ran() {
        std::vector<std::string> ran;
        for (const std::string& e : g_events) {
            // Labels must therefore be non-empty and must not begin with '~'.
            if (e[0] != '~') {
                ran.push_back(e);
            }
        }
        return ran;
    }

    TaskQueue queue_;
};

TEST_F(TaskQueueTest, DueTasksRunInPushOrderAfterTheirDelay) {
    Push("first", 0.0f);
    int second = Push("second", 0.5f);
    Push("third", 0.0f);

    // A task that is not due still loses the step: 0.5 - 0.25 leaves 0.25. The full log further
    // down shows that both due tasks run before either is destroyed.
    queue_.Run(0.25f);
    EXPECT_EQ(Ran(), (std::vector<std::string>{"first", "third"}));
    ASSERT_EQ(queue_.GetTasks().count, 1u);
    EXPECT_EQ(queue_.GetTasks().head, second);
    EXPECT_FLOAT_EQ(queue_.GetTasks().Item(second)->delay, 0.25f);

    queue_.Run(0.25f); // the delay reaches exactly 0
    EXPECT_EQ(Ran(), (std::vector<std::string>{"first", "third", "second"}));
    EXPECT_EQ(queue_.GetTasks().count, 0u);
    // Each ran once and is gone.
    EXPECT_EQ(g_events,
              (std::vector<std::string>{"first", "third", "~first", "~third", "second", "~second"}));
}

TEST_F(TaskQueueTest, DelaysCountDownInSinglePrecision) {
    struct Case {
        float delay;
        float step;
        int runsNeeded;
    };
    const Case cases[] = {
        {0.0f, 0.0f, 1},  // due at once, even with a zero step
        {0.0f, 0.03f, 1}, //
        {0.5f, 0.25f, 2}, //
        {0.5f, 0.1f, 6},  // 0.5 - 5 x 0.1 stays just above 0 in floats
        {1.0f, 0.0f, -1}, // never with a zero step
    };
    for (const Case& c : cases) {
        TaskQueue queue;
        // Also drops the "~t" left by the queue of the row before; with that entry present the
        // loop below would not run at all.
        g_events.clear();
        queue.Push(Make("t", c.delay));
        int runs = 0;
        // The limit of 20 ends the row whose task never becomes due, which is then reported as -1.
        while (g_events.empty() && runs < 20) {
            queue.Run(c.step);
            ++runs;
        }
        EXPECT_EQ(g_events.empty() ? -1 : runs, c.runsNeeded) << "delay " << c.delay << ", step " << c.step;
    }
}

TEST_F(TaskQueueTest, TaskPushedDuringRunWaitsForTheNextRun) {
    PointerTo<ProbeTask> pusher = Make("pusher");
    pusher->onRun = [this](ProbeTask&) { Push("pushed", 0.1f); };
    queue_.Push(pusher);

    // The step of 0.5 is longer than the pushed delay of 0.1, so the task would run at once if
    // this pass counted it.
    queue_.Run(0.5f);
    EXPECT_EQ(Ran(), (std::vector<std::string>{"pusher"}));
    ASSERT_EQ(queue_.GetTasks().count, 1u);
    // Not counted down in the pass that pushed it.
    EXPECT_FLOAT_EQ(queue_.GetTasks().Item(queue_.GetTasks().head)->delay, 0.1f);

    queue_.Run(0.05f);
    EXPECT_EQ(Ran().size(), 1u);
    // 0.05f is exactly half of 0.1f, so two steps bring the delay to 0 with no rounding left over.
    queue_.Run(0.05f);
    EXPECT_EQ(Ran(), (std::vector<std::string>{"pusher", "pushed"}));
}

TEST_F(TaskQueueTest, TaskThatPushesItselfRunsOncePerRun) {
    PointerTo<ProbeTask> repeater = Make("tick");
    int remaining = 3;
    repeater->onRun = [this, &remaining](ProbeTask& self) {
        // Pushes on the first two runs and not on the third, which gives three ticks. The new
        // entry keeps the task alive when the old one is dropped, so "~tick" comes once, at the
        // end.
        if (--remaining > 0) {
            queue_.Push(PointerTo<ProbeTask>(&self));
        }
    };
    queue_.Push(repeater);
    repeater.Release(); // only the queue holds it now

    // The last two passes find nothing and must add nothing to the log.
    for (int i = 0; i < 5; ++i) {
        queue_.Run(0.0f);
    }
    EXPECT_EQ(g_events, (std::vector<std::string>{"tick", "tick", "tick", "~tick"}));
    EXPECT_EQ(queue_.GetTasks().count, 0u);
}

TEST_F(TaskQueueTest, RemoveByTypeNameDuringRunOnlyMarks) {
    PointerTo<ProbeTask> remover = Make("remover");
    // Both removals happen while the pass is under way. They differ in outcome because a mark does
    // not stop a task that is already due.
    remover->onRun = [this](ProbeTask&) {
        queue_.RemoveByTypeName("DueTask");
        queue_.RemoveByTypeName("LaterTask");
    };
    queue_.Push(remover);
    Push("due", 0.0f, "DueTask");
    Push("later", 1.0f, "LaterTask");
    Push("bystander", 1.0f);

    queue_.Run(0.5f);
    // The due task still runs in this pass; the later one is removed without running.
    EXPECT_EQ(Ran(), (std::vector<std::string>{"remover", "due"}));
    ASSERT_EQ(queue_.GetTasks().count, 1u);
    EXPECT_EQ(HeadLabel(), "bystander");
}

TEST_F(TaskQueueTest, RemoveByTypeNameOutsideRunRemovesAtOnce) {
    Push("plain1", 1.0f);
    Push("named", 1.0f, "MoveNodeTask");
    Push("plain2", 1.0f);
    // Matches the two tasks without a name of their own. "MoveNodeTask" merely ends in "Task" and
    // stays.
    queue_.RemoveByTypeName("Task");
    ASSERT_EQ(queue_.GetTasks().count, 1u);
    EXPECT_EQ(HeadLabel(), "named");
    EXPECT_EQ(g_events, (std::vector<std::string>{"~plain1", "~plain2"}));

    queue_.RemoveByTypeName("MoveNode"); // whole names only
    queue_.RemoveByTypeName(nullptr);
    EXPECT_EQ(queue_.GetTasks().count, 1u);
    // Replace-by-name: only the latest movement stays.
    queue_.RemoveByTypeName("MoveNodeTask");
    Push("newer", 0.0f, "MoveNodeTask");
    queue_.Run(0.0f);
    EXPECT_EQ(Ran(), (std::vector<std::string>{"newer"}));
}

TEST_F(TaskQueueTest, ClearDuringRunEmptiesTheQueueAtTheEndOfThePass) {
    PointerTo<ProbeTask> clearer = Make("clearer");
    clearer->onRun = [this](ProbeTask&) {
        Push("pushedThenCleared");
        queue_.Clear();
        // The four entries are clearer, dueAfter, notDue and the one just pushed.
        EXPECT_EQ(queue_.GetTasks().count, 4u); // nothing unlinked under the walk
    };
    queue_.Push(clearer);
    Push("dueAfter");
    Push("notDue", 5.0f);

    queue_.Run(0.0f);
    EXPECT_EQ(Ran(), (std::vector<std::string>{"clearer", "dueAfter"}));
    EXPECT_EQ(queue_.GetTasks().count, 0u);
    // Clearing during a pass keeps the pool's memory, whereas clearing outside a pass brings the
    // capacity to 0.
    EXPECT_NE(queue_.GetTasks().capacity, 0u);
    // Two runs and three destructions. The clearer is still held by this test, so it has no "~"
    // entry yet.
    EXPECT_EQ(g_events.size(), 5u); // every task released
}

TEST_F(TaskQueueTest, ClearOutsideRunFreesThePool) {
    Push("a", 1.0f);
    Push("b", 1.0f);
    queue_.Clear();
    EXPECT_EQ(queue_.GetTasks().count, 0u);
    EXPECT_EQ(queue_.GetTasks().capacity, 0u);
    EXPECT_EQ(g_events, (std::vector<std::string>{"~a", "~b"}));
    queue_.Run(1.0f);
    EXPECT_TRUE(Ran().empty());
}

TEST_F(TaskQueueTest, RemovedTasksAreDestroyedAfterThePass) {
    // Starts as true so that a false at the end also proves that onDestroy was called.
    bool runningAtDestruction = true;
    PointerTo<ProbeTask> task = Make("once");
    task->onDestroy = [this, &runningAtDestruction] { runningAtDestruction = queue_.IsRunning(); };
    queue_.Push(task);
    // Leaves the queue with the last reference, so its dropping the entry is what destroys the
    // task.
    task.Release();
    queue_.Run(0.0f);
    EXPECT_EQ(g_events, (std::vector<std::string>{"once", "~once"}));
    EXPECT_FALSE(runningAtDestruction);
}

TEST_F(TaskQueueTest, EntriesWithoutATaskAreDroppedSilently) {
    PointerTo<ProbeTask> destroyed = Make("destroyed", 0.0f);
    queue_.Push(destroyed);
    queue_.Push(PointerTo<Task>());
    Push("alive", 0.0f);
    // Destroys the object while the queue still has an entry for it. That entry and the one pushed
    // without a task must both vanish without running.
    destroyed.Destroy();
    queue_.Run(0.0f);
    EXPECT_EQ(Ran(), (std::vector<std::string>{"alive"}));
    EXPECT_EQ(queue_.GetTasks().count, 0u);
}

TEST_F(TaskQueueTest, MarkForRemovalOutsideRunRemovesAtOnce) {
    int index = Push("marked", 1.0f);
    Push("kept", 1.0f);
    queue_.MarkForRemoval(index);
    queue_.MarkForRemoval(index); // no longer queued: ignored
    // Index 0 stands for no entry and 12345 lies outside the list. Neither may disturb the task
    // that is kept.
    queue_.MarkForRemoval(0);
    queue_.MarkForRemoval(12345);
    ASSERT_EQ(queue_.GetTasks().count, 1u);
    EXPECT_EQ(HeadLabel(), "kept");
}

TEST_F(TaskQueueTest, RunFromInsideATaskIsIgnored) {
    PointerTo<ProbeTask> nested = Make("nested");
    // The inner step of 10 would make "later" due if it counted. Its delay stays at 5, so neither
    // the countdown nor the run took place.
    nested->onRun = [this](ProbeTask&) { queue_.Run(10.0f); };
    queue_.Push(nested);
    Push("later", 5.0f);
    queue_.Run(0.0f);
    EXPECT_EQ(Ran(), (std::vector<std::string>{"nested"}));
    ASSERT_EQ(queue_.GetTasks().count, 1u);
    EXPECT_FLOAT_EQ(queue_.GetTasks().Item(queue_.GetTasks().head)->delay, 5.0f);
}

TEST_F(TaskQueueTest, EmptyQueueRunDoesNothing) {
    queue_.Run(1.0f);
    EXPECT_EQ(queue_.GetTasks().count, 0u);
    // A pass over an empty queue must not allocate a pool.
    EXPECT_EQ(queue_.GetTasks().capacity, 0u);
    EXPECT_FALSE(queue_.IsRunning());
    EXPECT_STREQ(queue_.GetTypeName(), "TaskQueue");
}

TEST_F(TaskQueueTest, QueueOwnedThroughAReference) {
    PointerTo<TaskQueue> queue;
    queue.Create();
    PointerTo<ProbeTask> task = Make("left");
    queue->Push(task);
    queue->Clear();
    queue.Destroy();
    // The one reference left is this test's own, so the queue gave up its share.
    EXPECT_EQ(task.GetHeader()->strongCount, 1u);
}

} // namespace
