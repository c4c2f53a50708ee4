#pragma once

#include "platform/ui/UIGeometry.h"

#include <memory>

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
};
