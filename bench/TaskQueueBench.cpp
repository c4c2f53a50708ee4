// Engine::TaskQueue over 10,000 due tasks against a plain std::vector of std::function doing the same
// work. "PushAndRun" includes making and queueing the tasks each frame; "Run" times the pass alone.
// Both containers live across iterations, as the game's one queue does, so their storage is reused.
#include "engine/core/TaskQueue.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

namespace TaskQueueBenches {

// Two pairs of benchmarks put kTasks counter increments through a task queue and through a vector
// of callables. A fill helper queues the work and one pass carries it out. The entries hold only
// the address of a counter local to the benchmark, so that counter has to live for as long as
// entries may run.
constexpr int kTasks = 10000;
constexpr float kFrameStep = 1.0f / 30.0f;

class CountTask : public Engine::Task {
public:
    void Run() override { ++*counter; }
    // Run dereferences this without a check, so FillQueue sets it before it pushes the task.
    int* counter = nullptr;
};

void FillQueue(Engine::TaskQueue& queue, int& counter) {
    for (int i = 0; i < kTasks; ++i) {
        Engine::PointerTo<CountTask> task;
        task.Create()->counter = &counter;
        queue.Push(task);
    }
}

void FillVector(std::vector<std::function<void()>>& tasks, int& counter) {
    for (int i = 0; i < kTasks; ++i) {
        // The lambda holds a reference, so both callers keep the counter in the same scope as the
        // vector.
        tasks.emplace_back([&counter] { ++counter; });
    }
}

void BM_TaskQueue_PushAndRun(benchmark::State& state) {
    Engine::TaskQueue queue;
    int counter = 0;
    for (auto _ : state) {
        FillQueue(queue, counter);
        queue.Run(kFrameStep);
    }
    // Makes the total count as used, so the compiler can't drop the increments.
    benchmark::DoNotOptimize(counter);
    state.SetItemsProcessed(state.iterations() * kTasks);
}

void BM_StdFunctionVector_PushAndRun(benchmark::State& state) {
    std::vector<std::function<void()>> tasks;
    int counter = 0;
    for (auto _ : state) {
        FillVector(tasks, counter);
        for (auto& task : tasks) {
            task();
        }
        // Without this the second iteration would call 20,000 entries. clear() keeps the capacity,
        // so later fills don't reallocate.
        tasks.clear();
    }
    benchmark::DoNotOptimize(counter);
    state.SetItemsProcessed(state.iterations() * kTasks);
}

void BM_TaskQueue_Run(benchmark::State& state) {
    Engine::TaskQueue queue;
    int counter = 0;
    for (auto _ : state) {
        // Filling is kept off the clock; the timer resumes just before the pass.
        state.PauseTiming();
        FillQueue(queue, counter);
        state.ResumeTiming();
        queue.Run(kFrameStep);
    }
    benchmark::DoNotOptimize(counter);
    state.SetItemsProcessed(state.iterations() * kTasks);
}

void BM_StdFunctionVector_Run(benchmark::State& state) {
    std::vector<std::function<void()>> tasks;
    int counter = 0;
    for (auto _ : state) {
        state.PauseTiming();
        FillVector(tasks, counter);
        state.ResumeTiming();
        for (auto& task : tasks) {
            task();
        }
        tasks.clear();
    }
    benchmark::DoNotOptimize(counter);
    state.SetItemsProcessed(state.iterations() * kTasks);
}

BENCHMARK(BM_TaskQueue_PushAndRun);
BENCHMARK(BM_StdFunctionVector_PushAndRun);
BENCHMARK(BM_TaskQueue_Run);
BENCHMARK(BM_StdFunctionVector_Run);

} // namespace TaskQueueBenches
