// The web view's share picture: a noisy 2048 x 1536 page snapshot through the shrink loop (JPEG at 0.6, then
// smaller and rougher until it fits 32,768 bytes) against one JPEG encode of the same pixels at 0.6.
#include "platform/ui/UIImage.h"
#include "platform/web/UIWebView.h"
#include "sdk/platform/WebView/ZKGameWebViewController.h"

#include <benchmark/benchmark.h>

#include <random>

namespace WebViewShareImageBenches {

Platform::WebSnapshot NoisyShareSnapshot() {
    Platform::WebSnapshot snapshot;
    snapshot.width = 2048;
    snapshot.height = 1536;
    snapshot.rgba.resize(static_cast<size_t>(snapshot.width) * snapshot.height * 4);
    std::mt19937 random(11);
    for (size_t i = 0; i < snapshot.rgba.size(); ++i) {
        snapshot.rgba[i] = i % 4 == 3 ? 255 : static_cast<uint8_t>(random());
    }
    return snapshot;
}

void BM_ShareImageShrinkLoop(benchmark::State& state) {
    const Platform::WebSnapshot snapshot = NoisyShareSnapshot();
    size_t bytes = 0;
    for (auto _ : state) {
        std::string data = ZKGameWebViewController::ShareImageData(snapshot);
        bytes = data.size();
        benchmark::DoNotOptimize(data);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ShareImageShrinkLoop)->Unit(benchmark::kMillisecond);

void BM_ShareImageOneEncode(benchmark::State& state) {
    const Platform::WebSnapshot snapshot = NoisyShareSnapshot();
    std::optional<Platform::UIImage> image =
        Platform::UIImage::FromPixels(snapshot.width, snapshot.height, snapshot.rgba);
    size_t bytes = 0;
    for (auto _ : state) {
        std::vector<std::uint8_t> data = image->JPEGRepresentation(static_cast<double>(0.6f));
        bytes = data.size();
        benchmark::DoNotOptimize(data);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ShareImageOneEncode)->Unit(benchmark::kMillisecond);

} // namespace WebViewShareImageBenches
