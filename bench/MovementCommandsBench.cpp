// Glides, fades and deferred rests run every frame. One Engine::TaskQueue::Run with what the commands leave
// queued: three glides started by "Move camera.", "Move custom camera." and "Move node.", a background fade
// and 50 rests deferred by "Wait.", against one Run of 54 empty tasks. And one glide start by "Move node."
// among 200 queued tasks (it removes the queued glide of its kind first) against std::remove_if over 200
// task references. The game starts through its entry points on a headless context; the glides and rests
// last far longer than the benchmark.
#include "Game/manager/GameManager.h"
#include "Game/plays/BaseGamePlay.h"
#include "Game/plays/MainPlay.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/ui/triggers/ActionCamera.h"
#include "Game/ui/triggers/UIHandler.h"
#include "engine/core/StringUtil.h"
#include "engine/core/Task.h"
#include "engine/core/TaskQueue.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UINode.h"
#include "tests/support/HeadlessGame.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace MovementCommandsBenches {

// These add up to the baseline's task count: 50 rests, 3 glides and 1 fade make 54.
constexpr int kGlideRests = 50;
constexpr int kGlideKinds = 3;
constexpr int kGlideQueued = 200;
// At 1/30 second per frame this is about 30 million frames.
constexpr float kGlideSeconds = 1.0e6f;
constexpr float kGlideFrameStep = 1.0f / 30;

// Holds a borrowed pointer to the caller's counter. It must be set before Run, and the counter
// must outlive the task's stay in the queue.
class GlideTickTask : public Engine::Task {
public:
    void Run() override { ++*counter; }
    int* counter = nullptr;
};

// Each pass makes a separate task object, so count entries are added; the queue's own reference
// keeps a task alive once the local pointer is gone.
void PushGlideTicks(Engine::TaskQueue& queue, int count, int& counter) {
    for (int i = 0; i < count; ++i) {
        Engine::PointerTo<GlideTickTask> task;
        task.Create()->counter = &counter;
        queue.Push(task);
    }
}

// The base class starts the game first, and this constructor then adjusts the running plays. When
// the start failed it touches nothing, so callers must check Started() before using the game's
// objects.
class GlideGameForBench : public TestSupport::HeadlessGame {
public:
    GlideGameForBench() {
        if (Started()) {
            if (Game::MainPlay* title = dynamic_cast<Game::MainPlay*>(
                    Game::PlayModuleManager::GetInstance().GetMainPlay().Get())) {
                // Applies only if the main play really is a MainPlay; the cast gives null for
                // another type and the state stays as it was.
                title->state = Game::MainPlay::kDone;
            }
            // The custom camera glides the current play's camera: the play takes the game's scene.
            Engine::PointerTo<Game::BaseGamePlay>& play =
                Game::PlayModuleManager::GetInstance().GetCurrentPlay();
            // GetScene() on the play returns a reference that can be assigned through. A scene the
            // play already has is kept.
            if (play && !play->GetScene()) {
                const Engine::PointerTo<Game::Scene> scene = Game::GameManager::GetInstance().GetScene();
                play->GetScene() = scene;
            }
        }
    }
};

// How many queued tasks are of the kind.
double QueuedOfKind(const Engine::TaskQueue& queue, const char* typeName) {
    const auto& tasks = queue.GetTasks();
    int found = 0;
    // The tasks are linked by node index, and index 0 marks the end of the list.
    for (int index = tasks.head; index != 0; index = tasks.Next(index)) {
        const Engine::Task* task = tasks.nodes[index].element.Get();
        // Kinds are told apart by the text of the type name, so renaming a task class would make
        // its count drop to 0 without an error.
        found += task != nullptr && std::strcmp(task->GetTypeName(), typeName) == 0 ? 1 : 0;
    }
    return static_cast<double>(found);
}

// Goes through the same handler entry as a scripted command, with the arguments given as lines
// joined by "\r\n". Only a weak pointer to the node is passed, so the caller must keep the node
// alive.
void RunGlideCommand(Game::UIHandler& handler, const Engine::PointerTo<Game::UINode>& node,
                     const std::string& command, const std::string& text) {
    handler.ExecuteActionCommand(Engine::WeakPointerTo<Game::UINode>(node), command,
                                 Engine::StringToU32String(text));
}

void BM_TaskQueue_GlidesFadeAnd50Rests(benchmark::State& state) {
    GlideGameForBench game;
    if (!game.Started()) {
        state.SkipWithError("no headless GL context");
        return;
    }
    Engine::TaskQueue& queue = *Game::GameManager::GetInstance().GetTaskQueue();
    // Drops whatever starting the game has queued, so that the counters below cover only this
    // benchmark's tasks.
    queue.Clear();
    Game::UIHandler handler;
    Engine::PointerTo<Game::UINode> node;
    node.Create()->SetRect(Game::UIRect(-1, 1, 2, 2));
    // Gives the text "1000000.000000", which becomes the last argument line of each glide and the
    // first line of each rest.
    const std::string seconds = std::to_string(kGlideSeconds);
    RunGlideCommand(handler, node, "Move camera.", "4\r\n4\r\n" + seconds);
    RunGlideCommand(handler, node, "Move custom camera.", "4\r\n4\r\n2\r\n" + seconds);
    // This command takes one more leading line than "Move camera.": "self" comes before the two
    // coordinates and the duration.
    RunGlideCommand(handler, node, "Move node.", "self\r\n4\r\n4\r\n" + seconds);
    Game::Action::HideLayerAutomatically(kGlideSeconds);
    for (int i = 0; i < kGlideRests; ++i) {
        // The second line is the command put off until the rest ends, which the long duration
        // keeps from happening during the run.
        RunGlideCommand(handler, node, "Wait.", seconds + "\r\n&Memory Clear.");
    }
    // Nothing is pushed inside the loop, so the load stays constant only as long as the glides,
    // fade and rests remain queued from frame to frame.
    for (auto _ : state) {
        queue.Run(kGlideFrameStep);
    }
    // Read before the queue is cleared. With one entry per glide, fade and rest the counters show
    // 54, 3 and 1; lower numbers mean that the timed frames did less work than intended.
    state.counters["queued"] = static_cast<double>(queue.GetTasks().count);
    state.counters["glides"] = QueuedOfKind(queue, "MoveCameraTask") +
                               QueuedOfKind(queue, "MoveCustomCameraTask") +
                               QueuedOfKind(queue, "MoveNodeTask");
    state.counters["fades"] = QueuedOfKind(queue, "AutomaticalHidingTask");
    queue.Clear();
}
BENCHMARK(BM_TaskQueue_GlidesFadeAnd50Rests);

void BM_TaskQueue_54EmptyTasks(benchmark::State& state) {
    Engine::TaskQueue queue;
    int counter = 0;
    for (auto _ : state) {
        // The empty tasks do not queue themselves again, so 3 + 1 + 50 = 54 new ones are pushed
        // for every Run, with the timer stopped.
        state.PauseTiming();
        PushGlideTicks(queue, kGlideKinds + 1 + kGlideRests, counter);
        state.ResumeTiming();
        queue.Run(kGlideFrameStep);
    }
    benchmark::DoNotOptimize(counter);
}
BENCHMARK(BM_TaskQueue_54EmptyTasks);

void BM_GlideStartAmong200Tasks(benchmark::State& state) {
    GlideGameForBench game;
    if (!game.Started()) {
        state.SkipWithError("no headless GL context");
        return;
    }
    Engine::TaskQueue& queue = *Game::GameManager::GetInstance().GetTaskQueue();
    queue.Clear();
    int counter = 0;
    PushGlideTicks(queue, kGlideQueued, counter);
    Game::UIHandler handler;
    Engine::PointerTo<Game::UINode> node;
    node.Create()->SetRect(Game::UIRect(-1, 1, 2, 2));
    // The text and the weak pointer are built once here, not through RunGlideCommand, so
    // converting the string is not timed.
    const std::basic_string<unsigned int> text = Engine::StringToU32String("self\r\n4\r\n4\r\n1");
    const Engine::WeakPointerTo<Game::UINode> weak(node);
    for (auto _ : state) {
        // The queue is never run here, so the 200 tick tasks stay in place. As each start replaces
        // the previous glide, the "queued" counter should end at 201 and not grow with the
        // iterations.
        handler.ExecuteActionCommand(weak, "Move node.", text);
    }
    state.counters["queued"] = static_cast<double>(queue.GetTasks().count);
    // The queue belongs to the game and its tick tasks point at the local counter, so they are
    // removed before the counter goes out of scope.
    queue.Clear();
}
BENCHMARK(BM_GlideStartAmong200Tasks);

void BM_RemoveIfOver200Tasks(benchmark::State& state) {
    int counter = 0;
    std::vector<Engine::PointerTo<Engine::Task>> tasks;
    for (int i = 0; i < kGlideQueued; ++i) {
        Engine::PointerTo<GlideTickTask> task;
        task.Create()->counter = &counter;
        tasks.emplace_back(task);
    }
    for (auto _ : state) {
        // With no task of that name, remove_if checks all 200, returns the end and the erase is
        // empty, so each iteration scans the same list. The "tasks" counter confirms it by staying
        // at 200.
        const auto end =
            std::remove_if(tasks.begin(), tasks.end(), [](const Engine::PointerTo<Engine::Task>& t) {
                return std::strcmp(t->GetTypeName(), "MoveNodeTask") == 0;
            });
        tasks.erase(end, tasks.end());
        benchmark::DoNotOptimize(tasks.data());
    }
    state.counters["tasks"] = static_cast<double>(tasks.size());
}
BENCHMARK(BM_RemoveIfOver200Tasks);

} // namespace MovementCommandsBenches
