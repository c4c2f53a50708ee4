// The game manager's frame and option setter against their bare parts:
// - one Update at 1/fps with the title play current and 100 due tasks, against Engine::TaskQueue::Run of
//   the same 100 tasks alone (what the rest of the frame costs);
// - one option setter (store and save "GameSettings.txt"), against fwrite of the same bytes to a file.
// The game starts through its entry points on a headless context, with a data folder of fixture files.
#include "Game/manager/GameManager.h"
#include "Game/plays/MainPlay.h"
#include "Game/plays/PlayModuleManager.h"
#include "engine/core/KeyValueFile.h"
#include "engine/core/Task.h"
#include "engine/core/TaskQueue.h"
#include "tests/support/HeadlessGame.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

namespace GameManagerBenches {

constexpr int kDueTasks = 100;
constexpr double kFrameTime = 1.0 / 35;

class CountTask : public Engine::Task {
public:
    void Run() override { ++*counter; }
    int* counter = nullptr;
};

void PushDueTasks(Engine::TaskQueue& queue, int& counter) {
    for (int i = 0; i < kDueTasks; ++i) {
        Engine::PointerTo<CountTask> task;
        task.Create()->counter = &counter;
        queue.Push(task);
    }
}

// A started game for the length of one benchmark; the title's boot steps (a version download with pauses
// between tries) stay out of the frame.
class StartedGameForBench : public TestSupport::HeadlessGame {
public:
    StartedGameForBench() {
        if (Started()) {
            if (Game::MainPlay* title = dynamic_cast<Game::MainPlay*>(
                    Game::PlayModuleManager::GetInstance().GetMainPlay().Get())) {
                title->state = Game::MainPlay::kDone;
            }
        }
    }
};

void BM_GameManager_UpdateTitlePlay100Tasks(benchmark::State& state) {
    StartedGameForBench game;
    if (!game.Started()) {
        state.SkipWithError("no headless GL context");
        return;
    }
    Game::GameManager& manager = Game::GameManager::GetInstance();
    int counter = 0;
    for (auto _ : state) {
        state.PauseTiming();
        PushDueTasks(*manager.GetTaskQueue(), counter);
        state.ResumeTiming();
        manager.Update(kFrameTime);
    }
    benchmark::DoNotOptimize(counter);
}
BENCHMARK(BM_GameManager_UpdateTitlePlay100Tasks);

void BM_TaskQueue_Run100Tasks(benchmark::State& state) {
    Engine::TaskQueue queue;
    int counter = 0;
    for (auto _ : state) {
        state.PauseTiming();
        PushDueTasks(queue, counter);
        state.ResumeTiming();
        queue.Run(static_cast<float>(kFrameTime));
    }
    benchmark::DoNotOptimize(counter);
}
BENCHMARK(BM_TaskQueue_Run100Tasks);

void BM_GameManager_OptionSetter(benchmark::State& state) {
    StartedGameForBench game;
    if (!game.Started()) {
        state.SkipWithError("no headless GL context");
        return;
    }
    Game::GameManager& manager = Game::GameManager::GetInstance();
    int value = 0;
    for (auto _ : state) {
        manager.SetOptionRaidSort(value++ & 1);
    }
}
BENCHMARK(BM_GameManager_OptionSetter);

void BM_Fwrite_SettingsBytes(benchmark::State& state) {
    StartedGameForBench game;
    if (!game.Started()) {
        state.SkipWithError("no headless GL context");
        return;
    }
    const std::string path = game.Dir().File("GameSettings.txt");
    const std::string bytes = TestSupport::TempDir::Read(path);
    const std::string copy = game.Dir().File("copy.txt");
    for (auto _ : state) {
        std::FILE* file = std::fopen(copy.c_str(), "wb");
        if (file == nullptr) {
            state.SkipWithError("cannot write");
            return;
        }
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_Fwrite_SettingsBytes);

} // namespace GameManagerBenches
