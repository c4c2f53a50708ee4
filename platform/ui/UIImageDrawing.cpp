/*
 * Makes scaled and cropped copies of a bitmap, leaving the source untouched. Each function works
 * out which source pixels it needs, copies them as whole RGBA groups without blending, and hands
 * the result to UIImage::FromPixels.
 */
#include "platform/ui/UIImageDrawing.h"

#include <algorithm>
#include <cmath>

namespace Platform {

std::optional<UIImage> UIImageScaledToSize(const UIImage& image, int width, int height) {
    if (width <= 0 || height <= 0 || image.GetWidth() <= 0 || image.GetHeight() <= 0 ||
        width > UIImage::kMaxSide || height > UIImage::kMaxSide) {
        return std::nullopt;
    }
    const auto& source = image.GetPixels();
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        // Samples at the centre of the target row. Shrinking 4 rows to 2 takes rows 1 and 3 (0.5 ×
        // 4 / 2 and 1.5 × 4 / 2); growing 2 to 4 takes 0, 0, 1, 1. The min keeps rounding from
        // stepping past the last row.
        const int sy = std::min(image.GetHeight() - 1, static_cast<int>((y + 0.5) * image.GetHeight() /
                                                                        static_cast<double>(height)));
        for (int x = 0; x < width; ++x) {
            const int sx = std::min(image.GetWidth() - 1, static_cast<int>((x + 0.5) * image.GetWidth() /
                                                                           static_cast<double>(width)));
            const std::size_t from = (static_cast<std::size_t>(sy) * image.GetWidth() + sx) * 4;
            std::copy_n(source.begin() + static_cast<std::ptrdiff_t>(from), 4,
                        pixels.begin() +
                            static_cast<std::ptrdiff_t>((static_cast<std::size_t>(y) * width + x) * 4));
        }
    }
    return UIImage::FromPixels(width, height, std::move(pixels));
}

std::optional<UIImage> UIImageCrop(const UIImage& image, const CGRect& rect) {
    // Written as negated comparisons so that a NaN size is refused too.
    if (!(rect.size.width > 0) || !(rect.size.height > 0)) {
        return std::nullopt;
    }
    // Widens to whole pixels, then clamps to the bitmap: x from 1.5 to 3.5 becomes 1 to 4, three
    // columns. The clamping comes before the casts to int, so a huge rectangle still gives values
    // that fit.
    const double left = std::max(0.0, std::floor(rect.GetMinX()));
    const double top = std::max(0.0, std::floor(rect.GetMinY()));
    const double right = std::min<double>(image.GetWidth(), std::ceil(rect.GetMaxX()));
    const double bottom = std::min<double>(image.GetHeight(), std::ceil(rect.GetMaxY()));
    if (!(right > left) || !(bottom > top)) {
        return std::nullopt;
    }
    const int x0 = static_cast<int>(left);
    const int y0 = static_cast<int>(top);
    const int width = static_cast<int>(right) - x0;
    const int height = static_cast<int>(bottom) - y0;
    const auto& source = image.GetPixels();
    std::vector<std::uint8_t> pixels;
    pixels.reserve(static_cast<std::size_t>(width) * height * 4);
    for (int y = y0; y < y0 + height; ++y) {
        const auto row = source.begin() + static_cast<std::ptrdiff_t>(
                                              (static_cast<std::size_t>(y) * image.GetWidth() + x0) * 4);
        pixels.insert(pixels.end(), row, row + static_cast<std::ptrdiff_t>(width) * 4);
    }
    return UIImage::FromPixels(width, height, std::move(pixels));
}

} // namespace Platform
