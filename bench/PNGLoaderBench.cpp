// PNGLoader on a 2048 x 2048 RGBA file against libpng's simplified read API on the same file.
#include "engine/render/PNGLoader.h"

#include <benchmark/benchmark.h>
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

namespace PNGLoaderBenches {

// Times whole-file PNG decoding by two readers over one generated image. Both benchmarks get the
// path from FixturePath before their loops, so creating the file falls outside the timing. The
// libpng side decodes into a buffer allocated once, while a PNGLoader is constructed and destroyed
// in each iteration, so its setup and teardown are part of its figure.
constexpr int kSide = 2048;

// Written once per run with libpng's simplified writer; removed at exit.
const std::string& FixturePath() {
    static const std::string path = [] {
        char pattern[] = "/tmp/kelvarin-png-bench-XXXXXX";
        const int fd = mkstemp(pattern);
        if (fd >= 0)
            close(fd);
        std::vector<uint8_t> pixels(static_cast<size_t>(kSide) * kSide * 4);
        // i / 4 is the pixel, so all rows are alike. In column 2047 the first channel is 2047 / 8
        // = 255, and the fourth adds 120 and wraps from 375 to 119.
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = static_cast<uint8_t>((i / 4) % 2048 / 8 + (i % 4) * 40);
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = kSide;
        image.height = kSide;
        image.format = PNG_FORMAT_RGBA;
        png_image_write_to_file(&image, pattern, 0, pixels.data(), 0, nullptr);
        return std::string(pattern);
    }();
    // Declared after path, so it is destroyed first and the destructor can still read the string.
    static const struct Remover {
        ~Remover() { std::remove(path.c_str()); }
    } remover;
    return path;
}

void BM_LibpngSimplifiedRead(benchmark::State& state) {
    const std::string& path = FixturePath();
    std::vector<uint8_t> pixels(static_cast<size_t>(kSide) * kSide * 4);
    for (auto _ : state) {
        // A fresh struct per iteration, because finish_read releases the state that begin_read
        // attached.
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        if (!png_image_begin_read_from_file(&image, path.c_str())) {
            state.SkipWithError("cannot read the fixture");
            return;
        }
        image.format = PNG_FORMAT_RGBA;
        png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr);
        benchmark::DoNotOptimize(pixels.data());
    }
}
BENCHMARK(BM_LibpngSimplifiedRead)->Unit(benchmark::kMillisecond);

void BM_PNGLoader(benchmark::State& state) {
    const std::string& path = FixturePath();
    for (auto _ : state) {
        PNGLoader loader(path.c_str(), false);
        if (loader.GetPixels() == nullptr) {
            state.SkipWithError("cannot decode the fixture");
            return;
        }
        benchmark::DoNotOptimize(loader.GetPixels());
    }
}
BENCHMARK(BM_PNGLoader)->Unit(benchmark::kMillisecond);

} // namespace PNGLoaderBenches
