#include "sdk/messenger_a/PeltaApi/PeltaApiScaledImage.h"

#include "platform/ui/UIImage.h"

#include <algorithm>
#include <cmath>

std::optional<Platform::UIImage> PeltaApiScaledImage(const Platform::UIImage* image, double maxWidth,
                                                     double maxHeight) {
    if (image == nullptr || maxWidth < 0 || maxHeight < 0) {
        return std::nullopt;
    }
    const double w = image->GetWidth();
    const double h = image->GetHeight();
    if (w <= maxWidth && h <= maxHeight) {
        return *image;
    }
    // The shorter side is fitted; the longer one is cut evenly on both sides.
    const double r = w < h ? (maxWidth + 0.01) / (w + 0.01) : (maxHeight + 0.01) / (h + 0.01);
    double targetW = std::floor(w);
    double targetH = std::floor(h);
    if (r < 1) {
        targetW = std::floor(w * r);
        targetH = std::floor(h * r);
    }
    const int canvasW = static_cast<int>(std::floor(std::min(targetW, maxWidth)));
    const int canvasH = static_cast<int>(std::floor(std::min(targetH, maxHeight)));
    if (canvasW <= 0 || canvasH <= 0) {
        return std::nullopt;
    }
    const double scale = r < 1 ? r : 1.0;
    const auto& source = image->GetPixels();
    const int sourceW = image->GetWidth();
    const int sourceH = image->GetHeight();
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(canvasW) * canvasH * 4, 0);
    for (int y = 0; y < canvasH; ++y) {
        const double sy = (y + 0.5 - canvasH / 2.0) / scale + h / 2.0;
        const int py = static_cast<int>(std::floor(sy));
        for (int x = 0; x < canvasW; ++x) {
            const double sx = (x + 0.5 - canvasW / 2.0) / scale + w / 2.0;
            const int px = static_cast<int>(std::floor(sx));
            if (px < 0 || py < 0 || px >= sourceW || py >= sourceH) {
                continue;
            }
            const std::size_t from = (static_cast<std::size_t>(py) * sourceW + px) * 4;
            const std::size_t to = (static_cast<std::size_t>(y) * canvasW + x) * 4;
            std::copy(source.begin() + from, source.begin() + from + 4, pixels.begin() + to);
        }
    }
    return Platform::UIImage::FromPixels(canvasW, canvasH, std::move(pixels));
}
