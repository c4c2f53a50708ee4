#include "platform/ui/ScreenFacts.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIView.h"
#include "sdk/payment/RZCorraImageHelper.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

namespace {

// A picture of four quadrants: red, green (top), blue, white (bottom).
std::shared_ptr<const Platform::UIImage> DrawingQuadrants(int width, int height) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool right = x >= width / 2;
            const bool bottom = y >= height / 2;
            const std::array<std::uint8_t, 4> c =
                !bottom ? (right ? std::array<std::uint8_t, 4>{0, 255, 0, 255}
                                 : std::array<std::uint8_t, 4>{255, 0, 0, 255})
                        : (right ? std::array<std::uint8_t, 4>{255, 255, 255, 255}
                                 : std::array<std::uint8_t, 4>{0, 0, 255, 255});
            std::copy(c.begin(), c.end(), rgba.begin() + (static_cast<std::ptrdiff_t>(y) * width + x) * 4);
        }
    }
    return std::make_shared<const Platform::UIImage>(
        *Platform::UIImage::FromPixels(width, height, std::move(rgba)));
}

std::array<int, 4> DrawingPixel(const Platform::UIImage& image, int x, int y) {
    if (x < 0 || y < 0 || x >= image.GetWidth() || y >= image.GetHeight()) {
        ADD_FAILURE() << "no pixel " << x << "," << y << " in a " << image.GetWidth() << "x"
                      << image.GetHeight() << " picture";
        return {-1, -1, -1, -1};
    }
    const std::size_t at = (static_cast<std::size_t>(y) * image.GetWidth() + x) * 4;
    const auto& p = image.GetPixels();
    return {p[at], p[at + 1], p[at + 2], p[at + 3]};
}

const std::array<int, 4> kDrawingRed{255, 0, 0, 255};
const std::array<int, 4> kDrawingGreen{0, 255, 0, 255};
const std::array<int, 4> kDrawingBlue{0, 0, 255, 255};
const std::array<int, 4> kDrawingWhite{255, 255, 255, 255};

TEST(PayImageDrawingTest, AspectFitKeepsAnAreaBudgetAndTurnsByOrientation) {
    const auto wide = DrawingQuadrants(200, 100);
    const auto small = DrawingQuadrants(60, 40);
    // Within the budget and upright: the same image; above it: f = 2.
    EXPECT_EQ(RZCorraImageHelper::imageScaleAspectFitSize(small, {100, 50}), small);
    const auto half = RZCorraImageHelper::imageScaleAspectFitSize(wide, {100, 50});
    ASSERT_NE(half, nullptr);
    EXPECT_EQ(half->GetWidth(), 100);
    EXPECT_EQ(half->GetHeight(), 50);
    EXPECT_EQ(DrawingPixel(*half, 10, 10), kDrawingRed);
    EXPECT_EQ(DrawingPixel(*half, 90, 40), kDrawingWhite);
    EXPECT_EQ(RZCorraImageHelper::imageScaleAspectFitSize(nullptr, {10, 10}), nullptr);

    // Orientation 3 swaps the sides and turns the drawing a quarter the other way round; 1 turns it over.
    struct Turn {
        int orientation;
        int width;
        int height;
        std::array<int, 4> topLeft;
    };
    const Turn turns[] = {
        {1, 100, 50, kDrawingWhite}, {2, 50, 100, kDrawingBlue}, {3, 50, 100, kDrawingGreen}};
    for (const Turn& t : turns) {
        const auto turned = RZCorraImageHelper::imageScaleAspectFitSize(wide, {100, 50}, t.orientation);
        ASSERT_NE(turned, nullptr) << t.orientation;
        EXPECT_EQ(turned->GetWidth(), t.width) << t.orientation;
        EXPECT_EQ(turned->GetHeight(), t.height) << t.orientation;
        EXPECT_EQ(DrawingPixel(*turned, 5, 5), t.topLeft) << t.orientation;
    }
}

TEST(PayImageDrawingTest, ClipCentreAndFillPlaceTheImageInANewContext) {
    const auto image = DrawingQuadrants(40, 20);
    const auto clipped = RZCorraImageHelper::imageClipToRect(image, {20, 0, 30, 10});
    ASSERT_NE(clipped, nullptr);
    EXPECT_EQ(clipped->GetWidth(), 30);
    EXPECT_EQ(DrawingPixel(*clipped, 5, 5), kDrawingGreen);
    EXPECT_EQ(DrawingPixel(*clipped, 25, 5)[3], 0);

    const auto centred = RZCorraImageHelper::imageCenterInSize(image, {60, 40});
    ASSERT_NE(centred, nullptr);
    EXPECT_EQ(DrawingPixel(*centred, 5, 5)[3], 0);
    EXPECT_EQ(DrawingPixel(*centred, 12, 12), kDrawingRed);
    EXPECT_EQ(DrawingPixel(*centred, 48, 28), kDrawingWhite);

    // The same size gives the image itself; (80, 80) scales by 4 to (160, 80), centred at x = −40.
    // Its context takes the screen's scale.
    Platform::ScreenFacts::GetInstance().SetScale(1.0);
    EXPECT_EQ(RZCorraImageHelper::imageFillSize(image, {40, 20}), image);
    const auto filled = RZCorraImageHelper::imageFillSize(image, {80, 80});
    ASSERT_NE(filled, nullptr);
    EXPECT_EQ(filled->GetWidth(), 80);
    EXPECT_EQ(DrawingPixel(*filled, 0, 0), kDrawingRed);
    EXPECT_EQ(DrawingPixel(*filled, 79, 79), kDrawingWhite);
    EXPECT_EQ(DrawingPixel(*filled, 1, 79), kDrawingBlue);

    // The long side brought down, opaque; an image that already fits comes back as it is.
    const auto longSide = RZCorraImageHelper::imageScaleToFitSizeWithMaxLongSide(image, 20);
    ASSERT_NE(longSide, nullptr);
    EXPECT_EQ(longSide->GetWidth(), 20);
    EXPECT_EQ(longSide->GetHeight(), 10);
    EXPECT_EQ(RZCorraImageHelper::imageScaleToFitSizeWithMaxLongSide(image, 40), image);
    const auto box = RZCorraImageHelper::imageScaleToFitSize(image, {10, 30});
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetWidth(), 20);
    EXPECT_EQ(box->GetHeight(), 10);
}

TEST(PayImageDrawingTest, SnapshotsPaintTheViewAndCropItsRect) {
    Platform::UIView view(Platform::CGRect(50, 50, 20, 10));
    view.setBackgroundColor(Platform::UIColor::FromBytes(0, 0, 255));
    auto red = std::make_shared<Platform::UIView>(Platform::CGRect(10, 0, 10, 10));
    red->setBackgroundColor(Platform::UIColor::FromBytes(255, 0, 0));
    view.addSubview(red);
    const auto shot = RZCorraImageHelper::imageFromView(view, 2.0);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->GetWidth(), 40);
    EXPECT_EQ(DrawingPixel(*shot, 5, 5), kDrawingBlue);
    EXPECT_EQ(DrawingPixel(*shot, 35, 15), kDrawingRed);
    const auto cut = RZCorraImageHelper::imageFromViewWithRect(view, {10, 0, 10, 10}, 2.0);
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->GetWidth(), 20);
    EXPECT_EQ(DrawingPixel(*cut, 0, 0), kDrawingRed);
    EXPECT_EQ(RZCorraImageHelper::imageFromView(Platform::UIView()), nullptr);
}

} // namespace
