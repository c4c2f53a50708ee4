#pragma once

#include <optional>

namespace Platform {
class UIImage;
}

// Fits a picture into a box of `maxWidth` × `maxHeight`: the shorter side is fitted, the longer one cut
// evenly on both sides. The picture itself when it already fits; none for a negative box.
std::optional<Platform::UIImage> PeltaApiScaledImage(const Platform::UIImage* image, double maxWidth,
                                                     double maxHeight);
