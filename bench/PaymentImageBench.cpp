// The payment SDK's image compression: `compressImage` of a 2048 × 2048 picture under a byte limit (each
// quality a full JPEG encode, at most six) against one libjpeg encode of the same pixels at quality 100.
#include "platform/ui/UIImage.h"
#include "sdk/payment/RZCorraImageHelper.h"

#include <benchmark/benchmark.h>

// libjpeg's header needs FILE declared first.
#include <cstdio>
#include <jpeglib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

namespace PaymentImageBenches {

constexpr int kPaymentImageSide = 2048;

// A photo-like picture: smooth gradients with a little deterministic grain, so that JPEG sizes fall with
// quality as they do for a screenshot of a game.
const Platform::UIImage& PaymentImagePicture() {
    static const Platform::UIImage picture = [] {
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kPaymentImageSide) * kPaymentImageSide * 4);
        std::uint32_t seed = 12345;
        for (int y = 0; y < kPaymentImageSide; ++y) {
            for (int x = 0; x < kPaymentImageSide; ++x) {
                seed = seed * 1664525u + 1013904223u;
                const int grain = static_cast<int>(seed >> 28) - 8;
                std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * kPaymentImageSide + x) * 4];
                p[0] = static_cast<std::uint8_t>(std::clamp(x / 8 + grain, 0, 255));
                p[1] = static_cast<std::uint8_t>(std::clamp(y / 8 + grain, 0, 255));
                p[2] = static_cast<std::uint8_t>(std::clamp((x + y) / 16 + grain, 0, 255));
                p[3] = 255;
            }
        }
        return *Platform::UIImage::FromPixels(kPaymentImageSide, kPaymentImageSide, std::move(rgba));
    }();
    return picture;
}

// Arg: the byte limit in KiB.
void BM_PaymentCompressImage(benchmark::State& state) {
    const Platform::UIImage& picture = PaymentImagePicture();
    const std::size_t limit = static_cast<std::size_t>(state.range(0)) * 1024;
    int tries = 0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::optional<std::vector<std::uint8_t>> data =
            RZCorraImageHelper::compressImage(picture, limit, &tries);
        if (!data) {
            state.SkipWithError("no JPEG data within the limit");
            break;
        }
        bytes = data->size();
        benchmark::DoNotOptimize(data->data());
    }
    state.counters["qualities"] = tries;
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_PaymentCompressImage)->Arg(16 * 1024)->Arg(512)->Unit(benchmark::kMillisecond);

// One encode at quality 100 with libjpeg, RGB rows taken from the same pixels.
void BM_PaymentLibjpegEncodeOnce(benchmark::State& state) {
    const Platform::UIImage& picture = PaymentImagePicture();
    std::vector<std::uint8_t> row(static_cast<std::size_t>(kPaymentImageSide) * 3);
    std::size_t bytes = 0;
    for (auto _ : state) {
        jpeg_compress_struct info{};
        jpeg_error_mgr errors{};
        info.err = jpeg_std_error(&errors);
        jpeg_create_compress(&info);
        unsigned char* out = nullptr;
        unsigned long size = 0;
        jpeg_mem_dest(&info, &out, &size);
        info.image_width = kPaymentImageSide;
        info.image_height = kPaymentImageSide;
        info.input_components = 3;
        info.in_color_space = JCS_RGB;
        jpeg_set_defaults(&info);
        jpeg_set_quality(&info, 100, TRUE);
        jpeg_start_compress(&info, TRUE);
        const std::uint8_t* pixels = picture.GetPixels().data();
        while (info.next_scanline < info.image_height) {
            const std::uint8_t* from =
                pixels + static_cast<std::size_t>(info.next_scanline) * kPaymentImageSide * 4;
            for (int x = 0; x < kPaymentImageSide; ++x) {
                row[x * 3] = from[x * 4];
                row[x * 3 + 1] = from[x * 4 + 1];
                row[x * 3 + 2] = from[x * 4 + 2];
            }
            JSAMPROW rows[1] = {row.data()};
            jpeg_write_scanlines(&info, rows, 1);
        }
        jpeg_finish_compress(&info);
        jpeg_destroy_compress(&info);
        bytes = size;
        if (size == 0) {
            std::free(out);
            state.SkipWithError("libjpeg gave no data");
            break;
        }
        benchmark::DoNotOptimize(out);
        std::free(out);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_PaymentLibjpegEncodeOnce)->Unit(benchmark::kMillisecond);

} // namespace PaymentImageBenches
