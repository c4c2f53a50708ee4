#include "platform/ui/CATextLayer.h"
#include "platform/ui/NSMutableAttributedString.h"
#include "platform/ui/UIGraphicsContext.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewPainter.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace {

// A view that paints one triangle, the upper right half of its bounds, in a colour of its own.
class ContextTestTriangleView : public Platform::UIView {
public:
    using Platform::UIView::UIView;
    void drawRect(Platform::UIGraphicsContext& context) override {
        context.setFillColor(Platform::UIColor::FromBytes(0, 0, 255));
        context.fillPath({{0.0, 0.0}, {frame().size.width, 0.0}, {frame().size.width, frame().size.height}});
    }
};

// A view that draws an attributed string through a text layer at half size.
class ContextTestTextView : public Platform::UIView {
public:
    using Platform::UIView::UIView;
    std::shared_ptr<Platform::NSMutableAttributedString> string;
    void drawRect(Platform::UIGraphicsContext& context) override {
        Platform::CATextLayer layer;
        layer.string = string;
        layer.transform = {0.5, 0.0, 0.0, 0.5, 0.0, 0.0};
        layer.setFrame({0.0, 0.0, frame().size.width, frame().size.height});
        layer.drawInContext(context);
    }
};

std::array<int, 4> ContextTestPixel(const Platform::UIImage& image, int x, int y) {
    if (x < 0 || y < 0 || x >= image.GetWidth() || y >= image.GetHeight()) {
        ADD_FAILURE() << "(" << x << ", " << y << ") outside the " << image.GetWidth() << " x "
                      << image.GetHeight() << " picture";
        return {-1, -1, -1, -1};
    }
    const std::size_t at = (static_cast<std::size_t>(y) * image.GetWidth() + x) * 4;
    const auto& p = image.GetPixels();
    return {p[at], p[at + 1], p[at + 2], p[at + 3]};
}

// Columns [from, to) of the picture holding any pixel of the colour (red, green, blue channels dominant).
int ContextTestColumnsWith(const Platform::UIImage& image, int channel, int from, int to) {
    int count = 0;
    for (int x = from; x < to; ++x) {
        for (int y = 0; y < image.GetHeight(); ++y) {
            const std::array<int, 4> p = ContextTestPixel(image, x, y);
            if (p[3] > 100 && p[channel] > 150 && p[(channel + 1) % 3] < 100 && p[(channel + 2) % 3] < 100) {
                ++count;
                break;
            }
        }
    }
    return count;
}

} // namespace

TEST(UIGraphicsContextTest, PathFillCoversItsSideOfTheDiagonalOnly) {
    auto root = std::make_shared<Platform::UIView>(Platform::CGRect(0, 0, 40, 40));
    root->setBackgroundColor(Platform::UIColor::White());
    root->addSubview(std::make_shared<ContextTestTriangleView>(Platform::CGRect(0, 0, 40, 40)));
    const Platform::UIImage picture = Platform::UIViewPainter::Render(*root, 2.0);
    ASSERT_EQ(picture.GetWidth(), 80);
    EXPECT_EQ(ContextTestPixel(picture, 70, 10), (std::array<int, 4>{0, 0, 255, 255}));
    EXPECT_EQ(ContextTestPixel(picture, 10, 70), (std::array<int, 4>{255, 255, 255, 255}));
    // On the diagonal itself the edge is blended half way.
    const std::array<int, 4> edge = ContextTestPixel(picture, 40, 40);
    EXPECT_GT(edge[0], 60);
    EXPECT_LT(edge[0], 200);
}

TEST(UIGraphicsContextTest, AttributedRunsKeepTheirColoursAndShowAtHalfSize) {
    auto view = std::make_shared<ContextTestTextView>(Platform::CGRect(0, 0, 120, 30));
    view->setBackgroundColor(Platform::UIColor::White());
    view->string = std::make_shared<Platform::NSMutableAttributedString>("WWWWMMMM");
    ASSERT_TRUE(view->string->addFont(Platform::UIFont::systemFontOfSize(24.0), 0, 8));
    ASSERT_TRUE(view->string->addForegroundColor(Platform::UIColor::FromBytes(255, 0, 0), 0, 4));
    ASSERT_TRUE(view->string->addForegroundColor(Platform::UIColor::FromBytes(0, 0, 255), 4, 4));
    ASSERT_TRUE(view->string->addUnderlineStyle(1, 4, 4));
    EXPECT_FALSE(view->string->addFont(Platform::UIFont::systemFontOfSize(24.0), 4, 5));

    const Platform::UIImage picture = Platform::UIViewPainter::Render(*view, 1.0);
    // Four W at 12 points are about 47 points wide: red there, blue after, nothing red after that.
    EXPECT_GT(ContextTestColumnsWith(picture, 0, 0, 46), 35);
    EXPECT_EQ(ContextTestColumnsWith(picture, 0, 50, 120), 0);
    EXPECT_GT(ContextTestColumnsWith(picture, 2, 50, 90), 30);
    EXPECT_EQ(ContextTestColumnsWith(picture, 2, 100, 120), 0);
    // Text at 12 points is 14 high (DejaVu's line): the underline lies below the glyphs, above row 20.
    int inkRows = 0;
    for (int y = 0; y < picture.GetHeight(); ++y) {
        if (ContextTestPixel(picture, 70, y)[3] > 0 && ContextTestPixel(picture, 70, y)[0] < 128) {
            inkRows = y;
        }
    }
    EXPECT_GE(inkRows, 11);
    EXPECT_LE(inkRows, 16);
}

TEST(UIGraphicsContextTest, StatePopsClipsAndTransforms) {
    // A view clipped to its left half by a saved clip, then a fill after the restore reaching everywhere.
    class ClipView : public Platform::UIView {
    public:
        using Platform::UIView::UIView;
        void drawRect(Platform::UIGraphicsContext& context) override {
            context.saveGState();
            context.clipToRect({0, 0, 10, 20});
            context.setFillColor(Platform::UIColor::FromBytes(255, 0, 0));
            context.fillRect({0, 0, 20, 20});
            context.restoreGState();
            context.restoreGState();
            context.translateCTM(0, 10);
            context.setFillColor(Platform::UIColor::FromBytes(0, 0, 255));
            context.fillRect({0, 0, 20, 10});
        }
    };
    ClipView view(Platform::CGRect(0, 0, 20, 20));
    const Platform::UIImage picture = Platform::UIViewPainter::Render(view, 1.0);
    EXPECT_EQ(ContextTestPixel(picture, 5, 5), (std::array<int, 4>{255, 0, 0, 255}));
    EXPECT_EQ(ContextTestPixel(picture, 15, 5)[3], 0);
    EXPECT_EQ(ContextTestPixel(picture, 15, 15), (std::array<int, 4>{0, 0, 255, 255}));
}
