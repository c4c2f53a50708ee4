// The shell's per-frame and message paths against their bare parts:
// - one GLView frame around an empty game frame, against a bare clear and swap on the same headless
//   context; both count the allocations of one frame (the shell's part should make none);
// - 1,000 system messages posted and drained through the main queue, against the same messages in a
//   std::deque under a std::mutex;
// - a 1,136 x 640 screenshot (read, PNG), against its glReadPixels alone.
#include "Game/manager/GameManager.h"
#include "platform/foundation/MainQueue.h"
#include "platform/gl/GLContext.h"
#include "shell/GLView.h"
#include "shell/SystemMessages.h"
#include "tests/support/ResetProcessState.h"
#include "devworld/TempDir.h"

#include <GLES2/gl2.h>
#include "bench/AllocationCounts.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <deque>
#include <functional>
#include <mutex>
#include <new>
#include <string>
#include <vector>

namespace ShellBenches {

constexpr int kMessages = 1000;

// A view with its context, the game started on an empty data folder.
class ViewForBench {
public:
    ViewForBench() {
        Game::GameManager::GetInstance().SetDataDirectory(m_dir.Path().c_str());
        m_started = m_view.InitGLES();
    }
    ~ViewForBench() {
        m_view.FinalGLES();
        TestSupport::ResetProcessState();
    }
    bool Started() const { return m_started; }
    Shell::GLView& View() { return m_view; }

private:
    TestSupport::TempDir m_dir;
    Shell::GLView m_view;
    bool m_started = false;
};

void BM_DrawViewEmptyGameFrame(benchmark::State& state) {
    ViewForBench bench;
    if (!bench.Started()) {
        state.SkipWithError("no GL context");
        return;
    }
    // Each frame a whole second after the last, so the game's frame limiter never waits.
    double timestamp = 1e6;
    bench.View().TickDisplayLink(timestamp += 1.0);
    const long before = BenchAllocations::Total();
    for (auto _ : state) {
        bench.View().TickDisplayLink(timestamp += 1.0);
    }
    state.counters["allocations_per_frame"] =
        static_cast<double>(BenchAllocations::Total() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_DrawViewEmptyGameFrame)->Unit(benchmark::kMicrosecond);

void BM_BareClearAndSwap(benchmark::State& state) {
    auto context = Platform::GLContext::CreateHeadless(1136, 640);
    if (!context) {
        state.SkipWithError("no GL context");
        return;
    }
    const long before = BenchAllocations::Total();
    for (auto _ : state) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        context->SwapBuffers();
    }
    state.counters["allocations_per_frame"] =
        static_cast<double>(BenchAllocations::Total() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BareClearAndSwap)->Unit(benchmark::kMicrosecond);

void BM_PostAndDrainMessages(benchmark::State& state) {
    Platform::MainQueue& queue = Platform::MainQueue::GetInstance();
    for (auto _ : state) {
        for (int i = 0; i < kMessages; ++i) {
            Shell::PushSystemMessage("OndriUserData", "UserID", "user-0001");
        }
        queue.Drain();
    }
    state.SetItemsProcessed(state.iterations() * kMessages);
    TestSupport::ResetProcessState();
}
BENCHMARK(BM_PostAndDrainMessages)->Unit(benchmark::kMicrosecond);

// The same three texts carried in a deque of work under a mutex, handed to the same entry.
void BM_DequeUnderMutex(benchmark::State& state) {
    std::deque<std::function<void()>> pending;
    std::mutex mutex;
    long delivered = 0;
    for (auto _ : state) {
        for (int i = 0; i < kMessages; ++i) {
            std::string key = "OndriUserData";
            std::string subkey = "UserID";
            std::string value = "user-0001";
            std::lock_guard<std::mutex> lock(mutex);
            pending.emplace_back(
                [key = std::move(key), subkey = std::move(subkey), value = std::move(value), &delivered] {
                    delivered += static_cast<long>(key.size() + subkey.size() + value.size());
                });
        }
        while (true) {
            std::function<void()> work;
            {
                std::lock_guard<std::mutex> lock(mutex);
                if (pending.empty()) {
                    break;
                }
                work = std::move(pending.front());
                pending.pop_front();
            }
            work();
        }
    }
    benchmark::DoNotOptimize(delivered);
    state.SetItemsProcessed(state.iterations() * kMessages);
}
BENCHMARK(BM_DequeUnderMutex)->Unit(benchmark::kMicrosecond);

void BM_ScreenShot(benchmark::State& state) {
    ViewForBench bench;
    if (!bench.Started()) {
        state.SkipWithError("no GL context");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(bench.View().ScreenShot());
        Platform::MainQueue::GetInstance().Drain();
    }
}
BENCHMARK(BM_ScreenShot)->Unit(benchmark::kMillisecond);

void BM_ReadPixelsOnly(benchmark::State& state) {
    auto context = Platform::GLContext::CreateHeadless(1136, 640);
    if (!context) {
        state.SkipWithError("no GL context");
        return;
    }
    std::vector<unsigned char> pixels(1136u * 640u * 4u);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    for (auto _ : state) {
        glReadPixels(0, 0, 1136, 640, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        benchmark::DoNotOptimize(pixels.data());
    }
}
BENCHMARK(BM_ReadPixelsOnly)->Unit(benchmark::kMillisecond);

} // namespace ShellBenches
