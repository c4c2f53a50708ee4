#pragma once

#include "platform/ui/UIGeometry.h"
#include "platform/ui/UIImage.h"

#include <optional>

namespace Platform {

// The picture redrawn at exactly `width` × `height` pixels (each pixel takes the source pixel under its
// centre); none for an empty size.
std::optional<UIImage> UIImageScaledToSize(const UIImage& image, int width, int height);
// The pixels inside `rect` (bitmap pixels, the bitmap as stored). Fractional edges widen to whole pixels
// (near edges down, far edges up); a rectangle overlapping the bitmap in part gives the overlap, one that
// misses it none.
std::optional<UIImage> UIImageCrop(const UIImage& image, const CGRect& rect);

} // namespace Platform
