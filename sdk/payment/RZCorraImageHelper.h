#pragma once

#include "platform/ui/UIGeometry.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Platform {
class UIGraphicsContext;
class UIImage;
class UIView;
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

    // Each of the following draws into a bitmap context of the size it names, transparent where nothing
    // is drawn; a scale of 0 is the screen's. Bitmaps carry no orientation: the result is the context's
    // bitmap as drawn.
    using Image = std::shared_ptr<const Platform::UIImage>;

    // The view's tree painted over its bounds at `contentsScale` pixels a point; none for an empty view.
    static Image imageFromView(const Platform::UIView& view, double contentsScale = 1.0);
    // The snapshot's pixels inside `rect` (points, multiplied by the scale).
    static Image imageFromViewWithRect(const Platform::UIView& view, const Platform::CGRect& rect,
                                       double contentsScale = 1.0);
    // A context of the rect's size with the image drawn at (−x, −y).
    static Image imageClipToRect(const Image& image, const Platform::CGRect& rect);
    // A context of the size with the image in its own size, centred (offsets in single precision).
    static Image imageCenterInSize(const Image& image, const Platform::CGSize& size);
    // The image drawn at the size `resize`, centred in `size` (offsets truncated); the second variant lifts
    // it to 80 % of the vertical offset.
    static Image imageWithResizeCenterInSize(const Image& image, const Platform::CGSize& resize,
                                             const Platform::CGSize& size);
    static Image imageWithResizeCenter20PercentOffsetYInSize(const Image& image,
                                                             const Platform::CGSize& resize,
                                                             const Platform::CGSize& size);
    // The image itself when it has the size; else scaled to cover the size, centred.
    static Image imageFillSize(const Image& image, const Platform::CGSize& size);
    // Into the current context: clipped to the rect, scaled to cover it, centred.
    static void imageDrawInRectWithFitSize(Platform::UIGraphicsContext& context,
                                           const Platform::UIImage& image, const Platform::CGRect& rect);
    // At most the target's area, never enlarged; the image itself when it already fits and the orientation
    // is up (0). Orientations 1-7 turn or mirror-turn the drawing as the image orientations number them.
    static Image imageScaleAspectFitSize(const Image& image, const Platform::CGSize& size,
                                         int orientation = 0);
    static Platform::CGSize fitImageWithMaxShortSide(const Platform::UIImage& image, double side);
    static Platform::CGSize fitImageWithMaxLongSide(const Platform::UIImage& image, double side);
    // Opaque redraws at a long side of at most `side` (the image itself when it already fits), and within
    // a box's short and long sides.
    static Image imageScaleToFitSizeWithMaxLongSide(const Image& image, double side);
    static Image imageScaleToFitSize(const Image& image, const Platform::CGSize& size);
};
