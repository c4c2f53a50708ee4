/*
 * Renders small view trees to pictures in memory and checks the colour or alpha of chosen pixels.
 * The tests share one path: build the views, hand the root to UIViewPainter::Render, at times with
 * a scale, and read the result back through At, which counts in pixels and not in points. Many
 * samples lie where a broken rule would show another colour, so a changed frame means working its
 * samples out again. Label checks count inked pixels instead, since glyph shapes depend on the
 * font.
 */
#include "platform/ui/TextMeasure.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewPainter.h"

#include <gtest/gtest.h>

#include <array>
#include <numbers>

namespace {
namespace UIViewPainterTests {

using namespace Platform;

using Pixel = std::array<int, 4>;

Pixel At(const UIImage& image, int x, int y) {
    // A point outside fails the test without stopping it. The -1 values equal no byte, so a
    // comparison with a real colour fails as well, while Ink counts such a point as empty.
    if (x < 0 || y < 0 || x >= image.GetWidth() || y >= image.GetHeight()) {
        ADD_FAILURE() << "(" << x << ", " << y << ") outside the " << image.GetWidth() << " x "
                      << image.GetHeight() << " picture";
        return {-1, -1, -1, -1};
    }
    // Rows follow one another from the top, four bytes to a pixel: (10, 10) in a picture 40 wide
    // starts at byte (10 * 40 + 10) * 4 = 1640.
    const std::uint8_t* p = &image.GetPixels()[(static_cast<std::size_t>(y) * image.GetWidth() + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

std::shared_ptr<UIView> Box(const CGRect& frame, const UIColor& color) {
    auto view = std::make_shared<UIView>(frame);
    view->setBackgroundColor(color);
    return view;
}

// A picture of four one-pixel quadrants: red, green / blue, white.
std::shared_ptr<const UIImage> Quadrants() {
    std::vector<std::uint8_t> rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    return std::make_shared<UIImage>(*UIImage::FromPixels(2, 2, rgba));
}

// Ink of a column range: how many pixels there have any alpha.
int Ink(const UIImage& image, int fromX, int toX) {
    int ink = 0;
    for (int y = 0; y < image.GetHeight(); ++y) {
        for (int x = fromX; x < toX; ++x) {
            ink += At(image, x, y)[3] > 0 ? 1 : 0;
        }
    }
    return ink;
}

TEST(UIViewPainterTest, BackgroundsRoundTheirCornersAndBlendByAlpha) {
    auto root = Box({0, 0, 40, 40}, UIColor::White());
    auto round = Box({0, 0, 20, 20}, UIColor::FromBytes(255, 0, 0));
    // A radius of half the side makes a circle about (10, 10). The centre of pixel (0, 0) is 13.4
    // from there, well outside; that of pixel (2, 3) is 9.9 away, so the edge runs through that
    // pixel.
    round->setCornerRadius(10.0);
    root->addSubview(round);
    auto half = Box({20, 20, 20, 20}, UIColor::Black());
    half->setAlpha(0.5);
    root->addSubview(half);
    auto hidden = Box({20, 0, 20, 20}, UIColor::Black());
    hidden->setHidden(true);
    root->addSubview(hidden);

    const UIImage picture = UIViewPainter::Render(*root);
    ASSERT_EQ(picture.GetWidth(), 40);
    EXPECT_EQ(At(picture, 10, 10), (Pixel{255, 0, 0, 255}));
    // The rounded corner leaves the white beneath; the edge between is partly covered.
    EXPECT_EQ(At(picture, 0, 0), (Pixel{255, 255, 255, 255}));
    // Green is 0 in the red circle and 255 in the white root, so a value between the two shows
    // that the pixel mixes both.
    const Pixel edge = At(picture, 2, 3);
    EXPECT_GT(edge[1], 0);
    EXPECT_LT(edge[1], 255);
    // Black at alpha 0.5 over white leaves 255 * 0.5 = 127.5, rounded up to 128, and the result
    // stays opaque.
    EXPECT_EQ(At(picture, 30, 30), (Pixel{128, 128, 128, 255}));
    EXPECT_EQ(At(picture, 30, 10), (Pixel{255, 255, 255, 255}));

    // Twice the scale: twice the pixels, the same picture.
    const UIImage sharp = UIViewPainter::Render(*root, 2.0);
    ASSERT_EQ(sharp.GetWidth(), 80);
    EXPECT_EQ(At(sharp, 20, 20), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(At(sharp, 60, 60), (Pixel{128, 128, 128, 255}));
}

TEST(UIViewPainterTest, ClippingKeepsSubviewsInsideAndTransformsTurnAboutTheCentre) {
    // The root has no background, so whatever no view covers keeps alpha 0, which the checks below
    // rely on.
    auto root = std::make_shared<UIView>(CGRect{0, 0, 60, 60});
    auto clip = Box({10, 10, 20, 20}, UIColor::Clear());
    clip->setClipsToBounds(true);
    // In the root's coordinates this child begins at (0, 0) and would cover all 60 x 60 points.
    // Clipped, it shows only from 10 to 30 each way, so (5, 5) and (35, 15) stay empty.
    clip->addSubview(Box({-10, -10, 100, 100}, UIColor::FromBytes(0, 0, 255)));
    root->addSubview(clip);
    // A 40 × 4 bar turned a quarter about its centre (50, 40) stands 4 wide and 40 high.
    auto bar = Box({30, 38, 40, 4}, UIColor::Black());
    bar->setTransform(CGAffineTransform::Rotation(std::numbers::pi / 2.0));
    root->addSubview(bar);

    const UIImage picture = UIViewPainter::Render(*root);
    EXPECT_EQ(At(picture, 15, 15), (Pixel{0, 0, 255, 255}));
    EXPECT_EQ(At(picture, 5, 5)[3], 0);
    EXPECT_EQ(At(picture, 35, 15)[3], 0);
    // Turned, the bar spans x 48 to 52 and y 20 to 60. The first two points lie in it only after
    // the turn, the last two only before it.
    EXPECT_EQ(At(picture, 50, 25)[3], 255);
    EXPECT_EQ(At(picture, 50, 55)[3], 255);
    EXPECT_EQ(At(picture, 40, 40)[3], 0);
    EXPECT_EQ(At(picture, 35, 40)[3], 0);
}

TEST(UIViewPainterTest, ImagesStretchOverTheirViews) {
    auto image = std::make_shared<UIImageView>(Quadrants());
    image->setFrame({0, 0, 20, 20});
    const UIImage picture = UIViewPainter::Render(*image);
    EXPECT_EQ(At(picture, 2, 2), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(At(picture, 17, 2), (Pixel{0, 255, 0, 255}));
    EXPECT_EQ(At(picture, 2, 17), (Pixel{0, 0, 255, 255}));
    EXPECT_EQ(At(picture, 17, 17), (Pixel{255, 255, 255, 255}));
}

TEST(UIViewPainterTest, CapsLongerThanTheirViewShrinkIntoItWithoutASeam) {
    // 44 rows, red but for the last four blue, stretched with a 40-row top cap into a view 40 high: the
    // caps (40 and the 3 rows after the stretched one) shrink to 40 / 43 and meet inside a pixel.
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < 44; ++y) {
        for (int x = 0; x < 10; ++x) {
            rgba.insert(rgba.end(), {static_cast<std::uint8_t>(y < 40 ? 255 : 0), 0,
                                     static_cast<std::uint8_t>(y < 40 ? 0 : 255), 255});
        }
    }
    auto image = std::make_shared<UIImageView>(std::make_shared<UIImage>(*UIImage::FromPixels(10, 44, rgba)));
    image->setFrame({0, 0, 10, 40});
    image->setImageCaps({5, 40});
    // The caps meet at 40 * 40 / 43 = 37.2 points, which is pixel row 37.2, 74.4 or 55.8 at these
    // scales. Each falls inside a pixel that both caps cover in part, and that pixel must still
    // come out opaque.
    for (double scale : {1.0, 2.0, 1.5}) {
        const UIImage picture = UIViewPainter::Render(*image, scale);
        ASSERT_EQ(picture.GetHeight(), static_cast<int>(40 * scale));
        for (int y = 0; y < picture.GetHeight(); ++y) {
            for (int x = 0; x < picture.GetWidth(); ++x) {
                ASSERT_EQ(At(picture, x, y)[3], 255) << "at (" << x << ", " << y << ") at scale " << scale;
            }
        }
        EXPECT_EQ(At(picture, 5, static_cast<int>(30 * scale)), (Pixel{255, 0, 0, 255})) << scale;
        EXPECT_EQ(At(picture, 5, static_cast<int>(39 * scale)), (Pixel{0, 0, 255, 255})) << scale;
    }
}

TEST(UIViewPainterTest, LabelsDrawTheirLinesWhereTheyAlignThem) {
    TextMeasure& measure = TextMeasure::GetInstance();
    if (!measure.IsAvailable(UIFont::systemFontOfSize(17.0))) {
        GTEST_SKIP() << "DejaVu Sans is not installed";
    }
    struct Case {
        NSTextAlignment alignment;
        int inkFrom;
        int inkTo;
    };
    const Case cases[] = {{NSTextAlignment::kLeft, 0, 60},
                          {NSTextAlignment::kCenter, 70, 130},
                          {NSTextAlignment::kRight, 140, 200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        auto label = std::make_shared<UILabel>(CGRect{0, 0, 200, 40});
        label->setText("Hi");
        label->setTextColor(UIColor::FromBytes(255, 0, 0));
        label->setTextAlignment(c.alignment);
        const UIImage picture = UIViewPainter::Render(*label);
        const int ink = Ink(picture, 0, 200);
        // Without this floor an empty picture would pass the next check, as 0 equals 0. Equal
        // counts then mean that no ink lies outside the expected columns.
        EXPECT_GT(ink, 20);
        EXPECT_EQ(Ink(picture, c.inkFrom, c.inkTo), ink);
        // The lines stand in the middle of the label's height.
        int top = -1;
        int bottom = -1;
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 200; ++x) {
                const Pixel p = At(picture, x, y);
                if (p[3] > 0) {
                    // Red stays 255 even in faintly covered edge pixels, so the picture's colours
                    // must not be scaled by their alpha.
                    EXPECT_EQ(p[0], 255);
                    top = top < 0 ? y : top;
                    bottom = y;
                }
            }
        }
        EXPECT_NEAR((top + bottom) / 2.0, 20.0, 4.0);
    }

    // Two lines wrap inside a narrow label; one line is cut with "..." instead.
    auto wrapped = std::make_shared<UILabel>(CGRect{0, 0, 60, 60});
    wrapped->setText("wide words here");
    wrapped->setNumberOfLines(0);
    wrapped->setLineBreakMode(NSLineBreakMode::kByWordWrapping);
    const UIImage lines = UIViewPainter::Render(*wrapped);
    int rowsWithInk = 0;
    for (int y = 0; y < 60; ++y) {
        int ink = 0;
        for (int x = 0; x < 60; ++x) {
            ink += At(lines, x, y)[3] > 0 ? 1 : 0;
        }
        rowsWithInk += ink > 0 ? 1 : 0;
    }
    // Blank rows between lines are not counted, so more inked rows than one line is high means
    // that the text took a second line.
    EXPECT_GT(rowsWithInk, static_cast<int>(measure.LineHeight(wrapped->font())));
}

TEST(UIViewPainterTest, ToolbarsSpreadTheirItemsOverTheirBackground) {
    auto bar = std::make_shared<UIToolbar>(CGRect{0, 0, 100, 20});
    bar->backgroundImage = Quadrants();
    auto first = std::make_shared<UIBarButtonItem>("", [] {});
    auto red = std::vector<std::uint8_t>(4 * 4 * 4, 0);
    for (std::size_t i = 0; i < red.size(); i += 4) {
        red[i] = 255;
        red[i + 3] = 255;
    }
    first->image = std::make_shared<UIImage>(*UIImage::FromPixels(4, 4, red));
    auto last = std::make_shared<UIBarButtonItem>("", [] {});
    last->image = first->image;
    last->enabled = false;
    bar->items = {first, UIBarButtonItem::FlexibleSpace(), last};

    const std::vector<CGRect> slots = bar->ItemFrames();
    ASSERT_EQ(slots.size(), 3u);
    EXPECT_DOUBLE_EQ(slots[0].origin.x, UIToolbar::kEdgeMargin);
    EXPECT_DOUBLE_EQ(slots[2].origin.x + slots[2].size.width, 100.0 - UIToolbar::kEdgeMargin);
    // The flexible space takes what is left after two margins, two gaps and the two images of 4
    // points each, the 8 here.
    EXPECT_DOUBLE_EQ(slots[1].size.width,
                     100.0 - 2 * UIToolbar::kEdgeMargin - 2 * UIToolbar::kItemSpacing - 8.0);

    const UIImage picture = UIViewPainter::Render(*bar);
    // The background's quadrants, the first item whole, the disabled one faded over the background.
    EXPECT_EQ(At(picture, 1, 1), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(At(picture, 99, 19), (Pixel{255, 255, 255, 255}));
    EXPECT_EQ(At(picture, 14, 9), (Pixel{255, 0, 0, 255}));
    const Pixel faded = At(picture, 86, 9);
    // The item has no green of its own, so the green seen here comes through it from the
    // background; drawn whole, the item would leave 0.
    EXPECT_GT(faded[0], 150);
    EXPECT_GT(faded[1], 100);
    EXPECT_LT(faded[1], 200);
}

} // namespace UIViewPainterTests
} // namespace
