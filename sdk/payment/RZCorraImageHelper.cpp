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

Platform::CGSize RZCorraImageHelper::fitSize(const Platform::CGSize& size, const Platform::CGSize& box) {
    Platform::CGSize fitted = size;
    if (fitted.height != 0.0 && fitted.height > box.height) {
        const double scale = box.height / fitted.height;
        fitted = {fitted.width * scale, fitted.height * scale};
    }
    if (fitted.width != 0.0 && fitted.width >= box.width) {
        const double scale = box.width / fitted.width;
        fitted = {fitted.width * scale, fitted.height * scale};
    }
    return fitted;
}

Platform::CGSize RZCorraImageHelper::getFitIntSize(const Platform::CGSize& size,
                                                   const Platform::CGSize& box) {
    const Platform::CGSize fitted = fitSize(size, box);
    return {std::trunc(fitted.width + 0.5), std::trunc(fitted.height + 0.5)};
}

Platform::CGRect RZCorraImageHelper::getFillIntSize(const Platform::CGSize& size,
                                                    const Platform::CGSize& box) {
    const double rx = box.width / size.width;
    const double ry = box.height / size.height;
    const double m = std::max(rx, ry);
    Platform::CGSize filled = size;
    if (rx < 1.0 || ry < 1.0) {
        filled = {std::trunc(size.width * m), std::trunc(size.height * m)};
    }
    return {std::trunc((box.width - filled.width) / 2.0), std::trunc((box.height - filled.height) / 2.0),
            filled.width, filled.height};
}

Platform::CGSize RZCorraImageHelper::fitSizeWithMaxShortSide(const Platform::CGSize& size, double side) {
    const float ratio = static_cast<float>(size.width / size.height);
    if (ratio > 1.0f) {
        if (size.height > side) {
            const float f = static_cast<float>(side / size.height);
            return {size.width * f, side};
        }
    } else if (size.width > side) {
        const float f = static_cast<float>(side / size.width);
        return {side, size.height * f};
    }
    return size;
}

Platform::CGSize RZCorraImageHelper::fitSizeWithMaxLongSide(const Platform::CGSize& size, double side) {
    const float ratio = static_cast<float>(size.width / size.height);
    if (ratio > 1.0f) {
        if (size.width > side) {
            const float f = static_cast<float>(side / size.width);
            return {side, size.height * f};
        }
    } else if (size.height > side) {
        const float f = static_cast<float>(side / size.height);
        return {size.width * f, side};
    }
    return size;
}

bool RZCorraImageHelper::isGif(const std::vector<std::uint8_t>& data) {
    return data.size() >= 4 && data[0] == 0x47 && data[1] == 0x49 && data[2] == 0x46;
}

std::optional<std::vector<std::uint8_t>> RZCorraImageHelper::compressImage(const Platform::UIImage& image,
                                                                           std::size_t maxBytes, int* tries) {
    double quality = 1.0;
    std::vector<std::uint8_t> data = image.JPEGRepresentation(quality);
    int count = 1;
    quality = 0.8;
    // Repeated subtraction, as the steps were always taken: 0.8, 0.6, 0.4, 0.2 and a last one near 0.
    while (data.size() > maxBytes && quality >= -1e-9) {
        data = image.JPEGRepresentation(std::max(quality, 0.0));
        ++count;
        quality -= 0.2;
    }
    if (tries != nullptr) {
        *tries = count;
    }
    if (data.empty() || data.size() > maxBytes) {
        return std::nullopt;
    }
    return data;
}
