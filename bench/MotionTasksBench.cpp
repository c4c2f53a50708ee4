// The deferred motions in the game manager's task queue: one Engine::TaskQueue::Run with the six running
// motions (node, custom camera, camera, scale, shake, background fade; each queues a copy of itself every
// frame) among 200 trivial tasks, against one Run of 206 trivial tasks. The game starts through its entry
// points on a headless context; the motions last far longer than the benchmark.
#include "Game/manager/GameManager.h"
#include "Game/plays/MainPlay.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/ui/triggers/ActionCamera.h"
#include "Game/ui/triggers/ActionCustomCamera.h"
#include "Game/ui/triggers/ActionMotion.h"
#include "engine/core/Task.h"
#include "engine/core/TaskQueue.h"
#include "engine/ui/UINode.h"
#include "tests/support/HeadlessGame.h"

#include <benchmark/benchmark.h>

namespace MotionTasksBenches {

constexpr int kOtherTasks = 200;
constexpr int kMotionKinds = 6;
constexpr float kMotionSeconds = 1.0e6f;
constexpr float kFrameStep = 1.0f / 30;

class TickTask : public Engine::Task {
public:
    void Run() override { ++*counter; }
    int* counter = nullptr;
};

void PushTicks(Engine::TaskQueue& queue, int count, int& counter) {
    for (int i = 0; i < count; ++i) {
        Engine::PointerTo<TickTask> task;
        task.Create()->counter = &counter;
        queue.Push(task);
    }
}

class MotionGameForBench : public TestSupport::HeadlessGame {
public:
    MotionGameForBench() {
        if (Started()) {
            if (Game::MainPlay* title = dynamic_cast<Game::MainPlay*>(
                    Game::PlayModuleManager::GetInstance().GetMainPlay().Get())) {
                title->state = Game::MainPlay::kDone;
            }
        }
    }
};

void BM_TaskQueue_SixMotionsAmong200Tasks(benchmark::State& state) {
    MotionGameForBench game;
    if (!game.Started()) {
        state.SkipWithError("no headless GL context");
        return;
    }
    Engine::TaskQueue& queue = *Game::GameManager::GetInstance().GetTaskQueue();
    queue.Clear();
    Engine::PointerTo<Game::UINode> node;
    node.Create()->SetRect(Game::UIRect(-1, 1, 2, 2));
    Game::Action::MoveNode(node, 4, 4, kMotionSeconds);
    Game::Action::MoveCustomCamera(4, 4, 2, kMotionSeconds);
    Game::Action::MoveCamera(4, 4, kMotionSeconds);
    Game::Action::ScaleCamera(2, kMotionSeconds);
    Game::Action::ShakeCamera(0.5f, kMotionSeconds);
    Game::Action::HideLayerAutomatically(kMotionSeconds);
    int counter = 0;
    for (auto _ : state) {
        state.PauseTiming();
        PushTicks(queue, kOtherTasks, counter);
        state.ResumeTiming();
        queue.Run(kFrameStep);
    }
    state.counters["motions"] = static_cast<double>(queue.GetTasks().count);
    benchmark::DoNotOptimize(counter);
    queue.Clear();
}
BENCHMARK(BM_TaskQueue_SixMotionsAmong200Tasks);

void BM_TaskQueue_206TrivialTasks(benchmark::State& state) {
    Engine::TaskQueue queue;
    int counter = 0;
    for (auto _ : state) {
        state.PauseTiming();
        PushTicks(queue, kOtherTasks + kMotionKinds, counter);
        state.ResumeTiming();
        queue.Run(kFrameStep);
    }
    benchmark::DoNotOptimize(counter);
}
BENCHMARK(BM_TaskQueue_206TrivialTasks);

} // namespace MotionTasksBenches
