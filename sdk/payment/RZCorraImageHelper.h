#pragma once

#include "platform/ui/UIGeometry.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Platform {
class UIImage;
} // namespace Platform

// Images redrawn to a size.
class RZCorraImageHelper {
public:
    // Image orientations: up, down, left, right.
    enum Orientation { kUp = 0, kDown = 1, kLeft = 2, kRight = 3 };

    // The image scaled to fill the size exactly.
    static std::shared_ptr<const Platform::UIImage>
    image(const std::shared_ptr<const Platform::UIImage>& image, const Platform::CGSize& scaleToFitSize);
    // The image scaled to fit inside the size keeping its aspect, turned by the orientation.
    static std::shared_ptr<const Platform::UIImage>
    image(const std::shared_ptr<const Platform::UIImage>& image, const Platform::CGSize& scaleAspectFitSize,
          Orientation orientation);

    // Shrinks only: to the box's height when taller, then to its width when as wide or wider.
    static Platform::CGSize fitSize(const Platform::CGSize& size, const Platform::CGSize& box);
    // fitSize with each side rounded to the nearest integer.
    static Platform::CGSize getFitIntSize(const Platform::CGSize& size, const Platform::CGSize& box);
    // The size scaled up to cover the box when it falls short on a side, centred (integers, truncated).
    static Platform::CGRect getFillIntSize(const Platform::CGSize& size, const Platform::CGSize& box);
    // The size with its short (or long) side brought down to at most `side`, keeping the aspect.
    static Platform::CGSize fitSizeWithMaxShortSide(const Platform::CGSize& size, double side);
    static Platform::CGSize fitSizeWithMaxLongSide(const Platform::CGSize& size, double side);
    // At least 4 bytes beginning with "GIF".
    static bool isGif(const std::vector<std::uint8_t>& data);
    // JPEG of at most `maxBytes`, trying qualities 1.0, 0.8, 0.6, 0.4, 0.2 and 0; nothing when even the last
    // is too long. `tries` (when given) counts the encodings.
    static std::optional<std::vector<std::uint8_t>> compressImage(const Platform::UIImage& image,
                                                                  std::size_t maxBytes, int* tries = nullptr);
};
