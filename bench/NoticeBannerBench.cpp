// A frame of the native view layer (main queue drained, windows laid out) with the scrolling notice running
// against one with nothing animated; neither should allocate per frame.
#include "bench/AllocationCounts.h"
#include "platform/foundation/MainQueue.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIWindow.h"
#include "sdk/platform/AnnouncementViewConfig.h"
#include "sdk/platform/ZIZodaScrollTextView.h"

#include <benchmark/benchmark.h>

namespace NoticeBannerBenches {

using WindowList = std::vector<std::shared_ptr<Platform::UIWindow>>;

// The queue is drained before layout, so changes made by queued work are laid out in the same
// frame.
void ViewLayerFrame(const WindowList& windows) {
    Platform::MainQueue::GetInstance().Drain();
    for (const auto& window : windows) {
        window->layoutIfNeeded();
    }
}

void BM_FrameWithNothingAnimated(benchmark::State& state) {
    // Starts from a new application object, so windows left by an earlier benchmark do not add to
    // the frame.
    Platform::UIApplication::ResetInstance();
    Platform::UIApplication::GetInstance().GetDelegateWindow();
    const WindowList windows = Platform::UIApplication::GetInstance().GetWindows();
    const uint64_t before = BenchAllocations::ThisThread();
    for (auto _ : state) {
        ViewLayerFrame(windows);
    }
    // Counts this thread's allocations only, averaged over the run: 3000 allocations in 1000
    // frames would show as 3. A single allocation at the start nearly vanishes in a long run.
    state.counters["allocations/frame"] = static_cast<double>(BenchAllocations::ThisThread() - before) /
                                          static_cast<double>(state.iterations());
}
BENCHMARK(BM_FrameWithNothingAnimated);

void BM_FrameWithBannerScrolling(benchmark::State& state) {
    Platform::UIApplication::ResetInstance();
    Platform::UIApplication::GetInstance().GetDelegateWindow();
    auto banner = ZIZodaScrollTextView::Make(std::make_shared<AnnouncementViewConfig>());
    banner->setText("A notice that scrolls across the top of the screen     ");
    banner->show();
    // The list is a copy, so it is taken after show(); a window added later would not be laid out
    // by the loop.
    const WindowList windows = Platform::UIApplication::GetInstance().GetWindows();
    const uint64_t before = BenchAllocations::ThisThread();
    for (auto _ : state) {
        ViewLayerFrame(windows);
    }
    state.counters["allocations/frame"] = static_cast<double>(BenchAllocations::ThisThread() - before) /
                                          static_cast<double>(state.iterations());
    // Comes after the counter is computed, so allocations made while hiding are not charged to the
    // frames.
    banner->hide();
}
BENCHMARK(BM_FrameWithBannerScrolling);

} // namespace NoticeBannerBenches
