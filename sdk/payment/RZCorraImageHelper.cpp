#include "sdk/payment/RZCorraImageHelper.h"

#include "platform/ui/ScreenFacts.h"
#include "platform/ui/UIGraphicsContext.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageDrawing.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewPainter.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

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

namespace {

// A bitmap context: `size` points at `scale` pixels a point (0: the screen's), `draw` given a context in
// points; opaque contexts start black, the others transparent.
std::shared_ptr<const Platform::UIImage>
HelperContextImage(const Platform::CGSize& size, double scale, bool opaque,
                   const std::function<void(Platform::UIGraphicsContext&)>& draw) {
    if (scale <= 0.0) {
        scale = Platform::ScreenFacts::GetInstance().GetScale() > 0.0
                    ? Platform::ScreenFacts::GetInstance().GetScale()
                    : 1.0;
    }
    const double w = std::ceil(size.width * scale - 1e-9);
    const double h = std::ceil(size.height * scale - 1e-9);
    if (!(w >= 1.0) || !(h >= 1.0) || w > Platform::UIImage::kMaxSide || h > Platform::UIImage::kMaxSide) {
        return nullptr;
    }
    Platform::UIViewPainter painter(static_cast<int>(w), static_cast<int>(h));
    const Platform::UIView canvas(Platform::CGRect(0.0, 0.0, size.width, size.height));
    {
        Platform::UIGraphicsContext context(painter, canvas, {scale, 0.0, 0.0, scale, 0.0, 0.0}, 1.0);
        if (opaque) {
            context.setFillColor(Platform::UIColor::Black());
            context.fillRect({0.0, 0.0, size.width, size.height});
        }
        draw(context);
    }
    return std::make_shared<const Platform::UIImage>(painter.ToImage());
}

Platform::CGSize HelperSizeOf(const Platform::UIImage& image) {
    return {static_cast<double>(image.GetWidth()), static_cast<double>(image.GetHeight())};
}

} // namespace

RZCorraImageHelper::Image RZCorraImageHelper::imageFromView(const Platform::UIView& view,
                                                            double contentsScale) {
    const Platform::CGSize size = view.bounds().size;
    if (!(size.width > 0.0) || !(size.height > 0.0) || !(contentsScale > 0.0)) {
        return nullptr;
    }
    return std::make_shared<const Platform::UIImage>(Platform::UIViewPainter::Render(view, contentsScale));
}

RZCorraImageHelper::Image RZCorraImageHelper::imageFromViewWithRect(const Platform::UIView& view,
                                                                    const Platform::CGRect& rect,
                                                                    double contentsScale) {
    const Image whole = imageFromView(view, contentsScale);
    if (whole == nullptr) {
        return nullptr;
    }
    std::optional<Platform::UIImage> cut =
        Platform::UIImageCrop(*whole, {rect.origin.x * contentsScale, rect.origin.y * contentsScale,
                                       rect.size.width * contentsScale, rect.size.height * contentsScale});
    return cut ? std::make_shared<const Platform::UIImage>(std::move(*cut)) : nullptr;
}

RZCorraImageHelper::Image RZCorraImageHelper::imageClipToRect(const Image& image,
                                                              const Platform::CGRect& rect) {
    if (image == nullptr) {
        return nullptr;
    }
    return HelperContextImage(rect.size, 1.0, false, [&](Platform::UIGraphicsContext& context) {
        const Platform::CGSize own = HelperSizeOf(*image);
        context.drawImage(*image, {-rect.origin.x, -rect.origin.y, own.width, own.height});
    });
}

RZCorraImageHelper::Image RZCorraImageHelper::imageCenterInSize(const Image& image,
                                                                const Platform::CGSize& size) {
    if (image == nullptr) {
        return nullptr;
    }
    return HelperContextImage(size, 1.0, false, [&](Platform::UIGraphicsContext& context) {
        const Platform::CGSize own = HelperSizeOf(*image);
        const float x = static_cast<float>((size.width - own.width) / 2.0);
        const float y = static_cast<float>((size.height - own.height) / 2.0);
        context.drawImage(*image, {x, y, own.width, own.height});
    });
}

RZCorraImageHelper::Image RZCorraImageHelper::imageWithResizeCenterInSize(const Image& image,
                                                                          const Platform::CGSize& resize,
                                                                          const Platform::CGSize& size) {
    if (image == nullptr) {
        return nullptr;
    }
    return HelperContextImage(size, 0.0, false, [&](Platform::UIGraphicsContext& context) {
        context.drawImage(*image,
                          {std::trunc((size.width - resize.width) / 2.0),
                           std::trunc((size.height - resize.height) / 2.0), resize.width, resize.height});
    });
}

RZCorraImageHelper::Image RZCorraImageHelper::imageWithResizeCenter20PercentOffsetYInSize(
    const Image& image, const Platform::CGSize& resize, const Platform::CGSize& size) {
    if (image == nullptr) {
        return nullptr;
    }
    return HelperContextImage(size, 0.0, false, [&](Platform::UIGraphicsContext& context) {
        context.drawImage(*image, {std::trunc((size.width - resize.width) / 2.0),
                                   std::trunc((size.height - resize.height) / 2.0 * 0.8), resize.width,
                                   resize.height});
    });
}

RZCorraImageHelper::Image RZCorraImageHelper::imageFillSize(const Image& image,
                                                            const Platform::CGSize& size) {
    if (image == nullptr || HelperSizeOf(*image) == size) {
        return image;
    }
    return HelperContextImage(size, 0.0, false, [&](Platform::UIGraphicsContext& context) {
        const Platform::CGSize own = HelperSizeOf(*image);
        const double m = std::max(size.width / own.width, size.height / own.height);
        const double w = own.width * m;
        const double h = own.height * m;
        context.drawImage(*image, {static_cast<float>((size.width - w) / 2.0),
                                   static_cast<float>((size.height - h) / 2.0), w, h});
    });
}

void RZCorraImageHelper::imageDrawInRectWithFitSize(Platform::UIGraphicsContext& context,
                                                    const Platform::UIImage& image,
                                                    const Platform::CGRect& rect) {
    if (image.GetWidth() == 0 || image.GetHeight() == 0) {
        return;
    }
    context.saveGState();
    context.clipToRect(rect);
    const Platform::CGSize own = HelperSizeOf(image);
    const double m = std::max(rect.size.width / own.width, rect.size.height / own.height);
    const double w = own.width * m;
    const double h = own.height * m;
    context.drawImage(image, {rect.origin.x + static_cast<float>((rect.size.width - w) / 2.0),
                              rect.origin.y + static_cast<float>((rect.size.height - h) / 2.0), w, h});
    context.restoreGState();
}

RZCorraImageHelper::Image RZCorraImageHelper::imageScaleAspectFitSize(const Image& image,
                                                                      const Platform::CGSize& size,
                                                                      int orientation) {
    if (image == nullptr) {
        return nullptr;
    }
    const double w = image->GetWidth();
    const double h = image->GetHeight();
    if (w * h <= size.width * size.height && orientation == 0) {
        return image;
    }
    float f = std::abs(std::sqrt(static_cast<float>(w * h / (size.width * size.height))));
    if (!(f > 1.0f)) {
        f = 1.0f;
    }
    const double nw = static_cast<std::int32_t>(w / f);
    const double nh = static_cast<std::int32_t>(h / f);
    const bool turned = orientation == 2 || orientation == 3 || orientation == 6 || orientation == 7;
    const double cw = turned ? nh : nw;
    const double ch = turned ? nw : nh;
    return HelperContextImage({cw, ch}, 1.0, false, [&](Platform::UIGraphicsContext& context) {
        if (orientation == 1 || orientation == 5) {
            context.rotateCTM(std::numbers::pi);
            context.translateCTM(-cw, -ch);
            context.drawImage(*image, {0.0, 0.0, cw, ch});
        } else if (orientation == 2 || orientation == 7) {
            context.rotateCTM(std::numbers::pi / 2.0);
            context.translateCTM(0.0, -cw);
            context.drawImage(*image, {0.0, 0.0, ch, cw});
        } else if (orientation == 3 || orientation == 6) {
            context.rotateCTM(-std::numbers::pi / 2.0);
            context.translateCTM(-ch, 0.0);
            context.drawImage(*image, {0.0, 0.0, ch, cw});
        } else {
            context.drawImage(*image, {0.0, 0.0, cw, ch});
        }
    });
}

Platform::CGSize RZCorraImageHelper::fitImageWithMaxShortSide(const Platform::UIImage& image, double side) {
    return fitSizeWithMaxShortSide(HelperSizeOf(image), side);
}

Platform::CGSize RZCorraImageHelper::fitImageWithMaxLongSide(const Platform::UIImage& image, double side) {
    return fitSizeWithMaxLongSide(HelperSizeOf(image), side);
}

RZCorraImageHelper::Image RZCorraImageHelper::imageScaleToFitSizeWithMaxLongSide(const Image& image,
                                                                                 double side) {
    if (image == nullptr) {
        return nullptr;
    }
    const Platform::CGSize fitted = fitImageWithMaxLongSide(*image, side);
    if (fitted == HelperSizeOf(*image)) {
        return image;
    }
    return HelperContextImage(fitted, 1.0, true, [&](Platform::UIGraphicsContext& context) {
        context.drawImage(*image, {0.0, 0.0, fitted.width, fitted.height});
    });
}

RZCorraImageHelper::Image RZCorraImageHelper::imageScaleToFitSize(const Image& image,
                                                                  const Platform::CGSize& size) {
    if (image == nullptr) {
        return nullptr;
    }
    const float shortSide = static_cast<float>(std::min(size.width, size.height));
    const float longSide = static_cast<float>(std::max(size.width, size.height));
    const Platform::CGSize fitted =
        fitSizeWithMaxLongSide(fitImageWithMaxShortSide(*image, shortSide), longSide);
    if (fitted == HelperSizeOf(*image)) {
        return image;
    }
    return HelperContextImage(fitted, 1.0, true, [&](Platform::UIGraphicsContext& context) {
        context.drawImage(*image, {0.0, 0.0, fitted.width, fitted.height});
    });
}
