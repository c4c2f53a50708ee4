#include "sdk/payment/RZCorraImageHelper.h"

#include "platform/ui/UIImage.h"

#include <algorithm>
#include <cmath>

namespace {

std::shared_ptr<const Platform::UIImage> HelperResample(const Platform::UIImage& image, int width,
                                                        int height) {
    if (width <= 0 || height <= 0 || width > Platform::UIImage::kMaxSide ||
        height > Platform::UIImage::kMaxSide) {
        return nullptr;
    }
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        const int sy = std::min(image.GetHeight() - 1, y * image.GetHeight() / height);
        for (int x = 0; x < width; ++x) {
            const int sx = std::min(image.GetWidth() - 1, x * image.GetWidth() / width);
            const std::size_t from = (static_cast<std::size_t>(sy) * image.GetWidth() + sx) * 4;
            std::copy_n(image.GetPixels().begin() + static_cast<std::ptrdiff_t>(from), 4,
                        pixels.begin() +
                            static_cast<std::ptrdiff_t>((static_cast<std::size_t>(y) * width + x) * 4));
        }
    }
    std::optional<Platform::UIImage> out = Platform::UIImage::FromPixels(width, height, std::move(pixels));
    return out ? std::make_shared<const Platform::UIImage>(std::move(*out)) : nullptr;
}

std::shared_ptr<const Platform::UIImage> HelperTurn(const Platform::UIImage& image,
                                                    RZCorraImageHelper::Orientation turn) {
    if (turn == RZCorraImageHelper::kUp) {
        return std::make_shared<const Platform::UIImage>(image);
    }
    const int w = image.GetWidth();
    const int h = image.GetHeight();
    const bool swap = turn != RZCorraImageHelper::kDown;
    const int outW = swap ? h : w;
    const int outH = swap ? w : h;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(outW) * outH * 4);
    for (int y = 0; y < outH; ++y) {
        for (int x = 0; x < outW; ++x) {
            int sx = 0;
            int sy = 0;
            if (turn == RZCorraImageHelper::kDown) {
                sx = w - 1 - x;
                sy = h - 1 - y;
            } else if (turn == RZCorraImageHelper::kLeft) {
                sx = w - 1 - y;
                sy = x;
            } else {
                sx = y;
                sy = h - 1 - x;
            }
            std::copy_n(image.GetPixels().begin() +
                            static_cast<std::ptrdiff_t>((static_cast<std::size_t>(sy) * w + sx) * 4),
                        4,
                        pixels.begin() +
                            static_cast<std::ptrdiff_t>((static_cast<std::size_t>(y) * outW + x) * 4));
        }
    }
    std::optional<Platform::UIImage> out = Platform::UIImage::FromPixels(outW, outH, std::move(pixels));
    return out ? std::make_shared<const Platform::UIImage>(std::move(*out)) : nullptr;
}

} // namespace

std::shared_ptr<const Platform::UIImage>
RZCorraImageHelper::image(const std::shared_ptr<const Platform::UIImage>& image,
                          const Platform::CGSize& scaleToFitSize) {
    if (image == nullptr) {
        return nullptr;
    }
    return HelperResample(*image, static_cast<int>(std::lround(scaleToFitSize.width)),
                          static_cast<int>(std::lround(scaleToFitSize.height)));
}

std::shared_ptr<const Platform::UIImage>
RZCorraImageHelper::image(const std::shared_ptr<const Platform::UIImage>& image,
                          const Platform::CGSize& scaleAspectFitSize, Orientation orientation) {
    if (image == nullptr || image->GetWidth() == 0 || image->GetHeight() == 0) {
        return nullptr;
    }
    const double scale = std::min(scaleAspectFitSize.width / image->GetWidth(),
                                  scaleAspectFitSize.height / image->GetHeight());
    std::shared_ptr<const Platform::UIImage> fitted =
        HelperResample(*image, static_cast<int>(std::lround(image->GetWidth() * scale)),
                       static_cast<int>(std::lround(image->GetHeight() * scale)));
    return fitted != nullptr ? HelperTurn(*fitted, orientation) : nullptr;
}
